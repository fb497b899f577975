// The endgame position: a white king, camel and wazir against a lone black king
// on an 8x8 board, with the side to move, and the rules that make one valid.
//
// Coordinates are bytes that wrap modulo 256, so a step off the board gives a
// value above 7, which `is_valid` rejects (it never reaches the other edge).
// Time: O(1) for each test; every function here is pure and allocates nothing.
#pragma once

#include <compare>
#include <cstdint>

namespace endgame {

// x is the file (0 to 7 for a to h), y the rank (0 to 7 for 1 to 8).
struct Square {
  uint8_t x;
  uint8_t y;
  friend constexpr auto operator<=>(const Square&, const Square&) = default;
};

// Field order is the record order: equality and comparison go field by field.
struct Position {
  bool black_to_move;
  Square white_king;
  Square black_king;
  Square camel;
  Square wazir;
  friend constexpr auto operator<=>(const Position&, const Position&) = default;
};

// Record order: the first differing field decides, white to move first.
inline bool position_less(const Position& a, const Position& b) { return a < b; }

// The five rules, tested in order: every coordinate on the board; the three
// white pieces on three squares; the kings not touching; with black to move the
// black king on no white piece; with white to move the black king not attacked.
bool is_valid(const Position& position);

// The wazir or the camel attacks the black king's square, whoever is to move.
// A piece on that square (a taken one) attacks nothing.
bool black_king_attacked(const Position& position);

// The black king stands on the camel or the wazir: it has just taken it.
bool is_capture(const Position& position);

}  // namespace endgame
