// Sets of squares as 64-bit boards, and the squares that each piece reaches from
// each square, for the passes over all state indices that test whole sets of
// moves at once.
//
// A square is numbered x * 8 + y, which is also the layout of a 6-bit field of
// `state_index`; bit s of a board stands for square s. The reach of a piece is
// both where it moves and what it attacks: no piece blocks another.
// Time: constant tables, built at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "endgame/moves.h"

namespace endgame::boards {

using Board = uint64_t;

constexpr Board bit(int square) { return Board{1} << square; }

// The squares on the board that `steps` lead to from each square.
template <size_t count>
constexpr std::array<Board, 64> reach_table(const std::array<Step, count>& steps) {
  std::array<Board, 64> table{};
  for (int from = 0; from < 64; ++from) {
    for (const Step step : steps) {
      const int to_x = from / 8 + step.dx;
      const int to_y = from % 8 + step.dy;
      const bool on_board = to_x >= 0 && to_x < 8 && to_y >= 0 && to_y < 8;
      if (on_board) table[from] |= bit(to_x * 8 + to_y);
    }
  }
  return table;
}

inline constexpr std::array<Board, 64> king_reach = reach_table(king_steps);
inline constexpr std::array<Board, 64> camel_reach = reach_table(camel_leaps);
inline constexpr std::array<Board, 64> wazir_reach = reach_table(wazir_steps);

// A king's square and its neighbours: where the other king may not stand.
inline constexpr std::array<Board, 64> king_zone = [] {
  std::array<Board, 64> zone = king_reach;
  for (int square = 0; square < 64; ++square) zone[square] |= bit(square);
  return zone;
}();

// A quarter turn takes square (x, y) to (7 - y, x). turned[k][s] is square s
// after k turns; turns_needed[s] is the number of turns that bring a white king
// on s to a1 to d4, which makes a position canonical.
struct Turns {
  std::array<std::array<uint8_t, 64>, 4> turned{};
  std::array<uint8_t, 64> turns_needed{};
};

inline constexpr Board first_quadrant = 0x0f0f0f0f;  // files a to d, ranks 1 to 4

inline constexpr Turns turns = [] {
  Turns t;
  for (int square = 0; square < 64; ++square) {
    int s = square;
    for (size_t k = 0; k < 4; ++k) {
      t.turned[k][square] = static_cast<uint8_t>(s);
      s = (7 - s % 8) * 8 + s / 8;
    }
    while ((first_quadrant & bit(t.turned[t.turns_needed[square]][square])) == 0) ++t.turns_needed[square];
  }
  return t;
}();

// The four squares of an index's position, which is canonical.
struct Squares {
  bool black_to_move;
  int white_king;
  int black_king;
  int camel;
  int wazir;
};

// The white king's field holds two bits a coordinate, the other fields three.
inline Squares squares_of(uint64_t index) {
  return {((index >> 22) & 1) != 0, static_cast<int>(((index >> 20) & 3) * 8 + ((index >> 18) & 3)),
          static_cast<int>((index >> 12) & 63), static_cast<int>((index >> 6) & 63), static_cast<int>(index & 63)};
}

}  // namespace endgame::boards
