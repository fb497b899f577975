// The endgame test file, written by both generators through one 8192-byte buffer
// on standard output: the count line (four times the number of chosen positions),
// then per chosen index its position and the same position after one, two and
// three quarter turns, one line each, "wk bk camel wazir side" with squares "a1"
// to "h8" and the side "w" or "b", every line ended by a bare line feed.
// Time: O(m) for m chosen indices.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/output_buffer.h"
#include "endgame/position.h"

namespace endgame {

inline constexpr size_t output_capacity = 8192;

// The 13 characters of a position line, without the line feed; every coordinate
// must lie in 0 to 7.
using PositionText = std::array<char, 13>;
PositionText format_position(const Position& position);

// A position line with its line feed.
inline constexpr size_t line_size = 14;

// The checks of the output stage: a write of the count line or a position line,
// and the final flush. The detail is the failed result with the error's text.
enum class OutputCheck { position_line, flush };

// The four lines of one chosen index, `format_position` of each quarter turn,
// one piece a line: the plain form of what `write_test_file` writes.
void write_rotations(output_buffer::OutputBuffer& out, uint64_t index);

// The count line, the four lines of each index in list order, and the flush.
// Lines are put together from per-square tables of the turned squares' names,
// straight into a block that goes to the buffer as one piece; the buffer passes
// on the same writes as with one piece a line.
void write_test_file(output_buffer::OutputBuffer& out, const std::vector<uint64_t>& chosen);

}  // namespace endgame
