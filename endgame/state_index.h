// The state index: the 23-bit number of a canonical position (white king on a1
// to d4), which stands for itself and its three quarter turns, and the quarter
// turn that brings a position to that canonical form.
//
// Fields from the top: the side to move (1 bit), the white king (2 + 2 bits, as a
// canonical white king stays on a1 to d4), then the black king, the camel and the
// wazir (3 + 3 bits each). A square field holds x in its upper half and y in its
// lower half, so a 6-bit field is the square number x * 8 + y that the move
// tables are indexed by.
// Time: O(1) for everything here; nothing allocates.
#pragma once

#include <array>
#include <cstdint>

#include "common/failed_check.h"
#include "endgame/position.h"

namespace endgame {

struct IndexField {
  int shift;  // the field's lowest bit
  int width;
};

inline constexpr IndexField side_field{22, 1};
inline constexpr IndexField white_king_field{18, 4};
inline constexpr IndexField black_king_field{12, 6};
inline constexpr IndexField camel_field{6, 6};
inline constexpr IndexField wazir_field{0, 6};

inline constexpr uint64_t index_count = uint64_t{1} << (side_field.shift + side_field.width);

// The value of `field` in `index`.
constexpr uint64_t field_of(uint64_t index, IndexField field) {
  return index >> field.shift & ((uint64_t{1} << field.width) - 1);
}

// `value` moved to the place of `field`.
constexpr uint64_t placed(uint64_t value, IndexField field) { return value << field.shift; }

// A square field's value. The halves are added, not or-ed: a coordinate too wide
// for its half spills upward, as the multipliers of `encode_index` have it.
constexpr uint64_t square_value(Square square, IndexField field) {
  return (uint64_t{square.x} << field.width / 2) + square.y;
}

constexpr Square square_of_value(uint64_t value, IndexField field) {
  const int half = field.width / 2;
  return {static_cast<uint8_t>(value >> half), static_cast<uint8_t>(value & ((uint64_t{1} << half) - 1))};
}

// Square numbers, x * 8 + y for the 64 squares of the board.
constexpr int square_number(Square square) { return static_cast<int>(square_value(square, wazir_field)); }
constexpr Square square_at(int number) { return square_of_value(static_cast<uint64_t>(number), wazir_field); }

// The position of an index; bits above the side's are not looked at.
constexpr Position decode_index(uint64_t index) {
  return {
      .black_to_move = field_of(index, side_field) != 0,
      .white_king = square_of_value(field_of(index, white_king_field), white_king_field),
      .black_king = square_of_value(field_of(index, black_king_field), black_king_field),
      .camel = square_of_value(field_of(index, camel_field), camel_field),
      .wazir = square_of_value(field_of(index, wazir_field), wazir_field),
  };
}

// The check of `encode_index`: its value fits the 23 bits.
enum class IndexCheck { width };

// The index of a canonical position. The side and the white king share the top
// byte, which wraps modulo 256; a value of 2^23 or more (a white king outside a1
// to d4 can give one) fails `IndexCheck::width`.
uint64_t encode_index(const Position& position);

// Every square (x, y) becomes (7 - y, x): a1 to h1, h1 to h8, h8 to a8, a8 to a1.
// Coordinates are bytes, so an off-board y gives an off-board x.
constexpr Square turn(Square square) { return {static_cast<uint8_t>(7 - square.y), square.x}; }

constexpr Position rotate_quarter(const Position& p) {
  return {p.black_to_move, turn(p.white_king), turn(p.black_king), turn(p.camel), turn(p.wazir)};
}

constexpr bool in_first_quadrant(Square square) { return square.x <= 3 && square.y <= 3; }

// The quarter turn of the position that brings the white king to a1 to d4. A
// position with its white king off the board has none and comes back unchanged.
constexpr Position canonical(Position position) {
  // Three turns at most: every square of the board reaches a1 to d4 in fewer.
  for (int turns = 0; turns < 4 && !in_first_quadrant(position.white_king); ++turns)
    position = rotate_quarter(position);
  return position;
}

// The quarter turns on square numbers: turned[k][s] is square s after k turns,
// turns_needed[s] the turns that bring a white king on s to a1 to d4.
struct QuarterTurns {
  std::array<std::array<uint8_t, 64>, 4> turned{};
  std::array<uint8_t, 64> turns_needed{};
};

inline constexpr QuarterTurns quarter_turns = [] {
  QuarterTurns t;
  for (int number = 0; number < 64; ++number) {
    Square square = square_at(number);
    for (int k = 0; k < 4; ++k, square = turn(square))
      t.turned[k][number] = static_cast<uint8_t>(square_number(square));
    uint8_t k = 0;
    while (!in_first_quadrant(square_at(t.turned[k][number]))) ++k;
    t.turns_needed[number] = k;
  }
  return t;
}();

}  // namespace endgame
