// The endgame position: a white king, camel and wazir against a lone black king
// on an 8x8 board, with the side to move.
//
// A position is nine bytes; its 23-bit `state_index` numbers the canonical
// positions (white king on a1 to d4), one of every four quarter turns of the
// board. Coordinates are bytes that wrap modulo 256, so a step off the board
// gives a value above 7, which `is_valid` rejects (it never reaches the other
// edge). Every function here is pure and allocates nothing.
#pragma once

#include <compare>
#include <cstdint>

#include "common/stop_report.h"

namespace endgame {

// x is the file (0 to 7 for a to h), y the rank (0 to 7 for 1 to 8).
struct Square {
  uint8_t x;
  uint8_t y;
  friend auto operator<=>(const Square&, const Square&) = default;
};

// Field order is the record order: equality and comparison go field by field.
struct Position {
  bool black_to_move;
  Square white_king;
  Square black_king;
  Square camel;
  Square wazir;
  friend auto operator<=>(const Position&, const Position&) = default;
};

// Record order: the first differing field decides, white to move first.
inline bool position_less(const Position& a, const Position& b) { return a < b; }

// Number of state indices: side (1 bit), white king (2 + 2 bits), then the black
// king, the camel and the wazir (3 + 3 bits each).
inline constexpr uint64_t index_count = uint64_t{1} << 23;

// The text of the width check of `encode_index`.
inline constexpr std::string_view index_width_check = "value < 1 << (6 * 4 - 1)";

// The position of an index; bits above bit 22 are not looked at.
inline Position decode_index(uint64_t index) {
  const auto field = [index](int shift, uint64_t mask) { return static_cast<uint8_t>((index >> shift) & mask); };
  return {
      .black_to_move = ((index >> 22) & 1) != 0,
      .white_king = {field(20, 3), field(18, 3)},
      .black_king = {field(15, 7), field(12, 7)},
      .camel = {field(9, 7), field(6, 7)},
      .wazir = {field(3, 7), field(0, 7)},
  };
}

// The index of a canonical position. A value of 2^23 or more (a white king
// outside a1 to d4 can give one) stops the program at `width_check`.
uint64_t encode_index(const Position& position, const stop_report::Location& width_check);

// Every square (x, y) becomes (7 - y, x): a1 to h1, h1 to h8, h8 to a8, a8 to a1.
Position rotate_quarter(const Position& position);

// The quarter turn of the position that brings the white king to a1 to d4. A
// position with its white king off the board has none and comes back unchanged.
Position canonical(Position position);

// The five rules, tested in order: every coordinate on the board; the three
// white pieces on three squares; the kings not touching; with black to move the
// black king on no white piece; with white to move the black king not attacked.
bool is_valid(const Position& position);

// The wazir or the camel attacks the black king's square, whoever is to move.
// A piece on that square (a taken one) attacks nothing.
bool black_king_attacked(const Position& position);

// The black king stands on the camel or the wazir: it has just taken it.
bool is_capture(const Position& position);

// Black to move, in check, and no legal move. `position` must be valid.
bool is_mate(const Position& position);

// Black to move, not in check, and no legal move. `position` must be valid.
bool is_stalemate(const Position& position);

}  // namespace endgame
