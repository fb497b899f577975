// The seven-segment digit masks of the display programs and their segment helpers.
// Bit j of a mask stands for segment j: top, upper left, upper right, middle, lower
// left, lower right, bottom.
#pragma once

#include <array>
#include <cstdint>

namespace seven_segment {

using DigitMasks = std::array<int32_t, 10>;

// The segments that show each digit, index = digit. The values are distinct.
inline constexpr DigitMasks base_masks{119, 36, 93, 109, 46, 107, 123, 37, 127, 111};

// The segments that can light: element 0 the tens (left) position, element 1 the
// units (right) position.
using Masks = std::array<int32_t, 2>;

// The mask of segment a alone.
constexpr int32_t take(int32_t a) { return 1 << a; }

// 1 when segment b is in mask a, else 0.
constexpr int32_t bit(int32_t a, int32_t b) { return (a >> b) & 1; }

}  // namespace seven_segment
