#include "endgame/position.h"

#include <cstdlib>

#include "endgame/moves.h"

namespace endgame {
namespace {

constexpr uint8_t board_edge = 7;

// The tests below combine their parts with & and |: every part is cheap, and a
// branch per part costs more than evaluating them all.
bool on_board(Square square) { return (square.x | square.y) <= board_edge; }

Square turn(Square square) { return {static_cast<uint8_t>(board_edge - square.y), square.x}; }

bool in_first_quadrant(Square square) { return square.x <= 3 && square.y <= 3; }

int distance(uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}); }

bool wazir_attacks(Square wazir, Square target) {
  return distance(wazir.x, target.x) + distance(wazir.y, target.y) == 1;
}

bool camel_attacks(Square camel, Square target) {
  const int dx = distance(camel.x, target.x);
  const int dy = distance(camel.y, target.y);
  return (dx == 1 && dy == 3) | (dx == 3 && dy == 1);
}

bool kings_apart(Square a, Square b) {
  return (distance(a.x, b.x) >= 2) | (distance(a.y, b.y) >= 2);
}

}  // namespace

uint64_t encode_index(const Position& p, const stop_report::Location& width_check) {
  // The top byte holds side and white king; a white king beyond d4 spills over.
  const uint64_t top = (16u * p.black_to_move + 4u * p.white_king.x + p.white_king.y) % 256;
  const uint64_t value = 262144 * top + 32768 * uint64_t{p.black_king.x} + 4096 * uint64_t{p.black_king.y} +
                         512 * uint64_t{p.camel.x} + 64 * uint64_t{p.camel.y} + 8 * uint64_t{p.wazir.x} +
                         p.wazir.y;
  stop_report::check(value < index_count, index_width_check, width_check);
  return value;
}

Position rotate_quarter(const Position& p) {
  return {p.black_to_move, turn(p.white_king), turn(p.black_king), turn(p.camel), turn(p.wazir)};
}

Position canonical(Position position) {
  // Three turns at most: every square of the board reaches a1 to d4 in fewer.
  for (int turns = 0; turns < 4 && !in_first_quadrant(position.white_king); ++turns)
    position = rotate_quarter(position);
  return position;
}

bool is_valid(const Position& p) {
  const bool all_on_board = on_board(p.white_king) & on_board(p.black_king) & on_board(p.camel) & on_board(p.wazir);
  const bool three_squares = (p.white_king != p.camel) & (p.white_king != p.wazir) & (p.camel != p.wazir);
  const bool side_rule = p.black_to_move ? !is_capture(p) : !black_king_attacked(p);
  return all_on_board & three_squares & kings_apart(p.white_king, p.black_king) & side_rule;
}

bool black_king_attacked(const Position& p) {
  return wazir_attacks(p.wazir, p.black_king) | camel_attacks(p.camel, p.black_king);
}

bool is_capture(const Position& p) { return (p.black_king == p.wazir) | (p.black_king == p.camel); }

bool is_mate(const Position& p) { return p.black_to_move && black_king_attacked(p) && !has_successor(p); }

bool is_stalemate(const Position& p) {
  return p.black_to_move && !black_king_attacked(p) && !has_successor(p);
}

}  // namespace endgame
