/*
 * Judges a position by coordinate differences alone, with `is_valid` joining the tests.
 */
#include "endgame/position.h"

#include <cstdlib>

namespace endgame {
namespace {

// The tests below combine their parts with & and |: every part is cheap, and a
// branch per part costs more than evaluating them all.
bool on_board(Square square) { return (square.x | square.y) <= 7; }

// Both bytes widen to int before the subtraction, so 255 (a step below 0) and 0 are 255 apart, not
// neighbours.
int distance(uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}); }

bool wazir_attacks(Square wazir, Square target) {
  // A sum of 1 excludes the diagonal (1 + 1) and the wazir's own square (0).
  return distance(wazir.x, target.x) + distance(wazir.y, target.y) == 1;
}

bool camel_attacks(Square camel, Square target) {
  const int dx = distance(camel.x, target.x);
  const int dy = distance(camel.y, target.y);
  return (dx == 1 && dy == 3) | (dx == 3 && dy == 1);
}

bool kings_apart(Square a, Square b) { return (distance(a.x, b.x) >= 2) | (distance(a.y, b.y) >= 2); }

}  // namespace

bool is_valid(const Position& p) {
  const bool all_on_board =
      on_board(p.white_king) & on_board(p.black_king) & on_board(p.camel) & on_board(p.wazir);
  const bool three_squares = (p.white_king != p.camel) & (p.white_king != p.wazir) & (p.camel != p.wazir);
  // Evaluated even for off-board pieces, so both tests must stay plain arithmetic, without table
  // lookups by square. Black to move may be in check; white to move may not find the black king
  // attacked.
  const bool side_rule = p.black_to_move ? !is_capture(p) : !black_king_attacked(p);
  return all_on_board & three_squares & kings_apart(p.white_king, p.black_king) & side_rule;
}

bool black_king_attacked(const Position& p) {
  return wazir_attacks(p.wazir, p.black_king) | camel_attacks(p.camel, p.black_king);
}

bool is_capture(const Position& p) { return (p.black_king == p.wazir) | (p.black_king == p.camel); }

}  // namespace endgame
