#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/failed_check.h"
#include "endgame/moves.h"
#include "endgame/position.h"
#include "endgame/state_index.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::position_of;
using endgame_test::text_of;

TEST(PositionIndex, NamedIndices) {
  const struct {
    uint64_t index;
    const char* position;
  } cases[] = {
      {0, "a1 a1 a1 a1 w"},       {8388607, "d4 h8 h8 h8 b"}, {4718785, "a3 a1 a4 a2 b"},
      {4259993, "a1 c1 a3 d2 b"}, {2066296, "b4 h1 d6 h1 w"}, {923000, "a4 e2 c6 h1 w"},
      {524489, "a3 a1 a4 b2 w"},  {8258, "a1 a3 a2 a3 w"},    {121830, "a1 d6 f8 e7 w"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(decode_index(c.index)), c.position) << c.index;
    EXPECT_EQ(encode_index(position_of(c.position)), c.index) << c.position;
  }
}

TEST(PositionIndex, EveryIndexComesBackFromItsPosition) {
  for (uint64_t h = 0; h < index_count; h += 97) ASSERT_EQ(encode_index(decode_index(h)), h);
}

TEST(PositionIndex, WidthCheckFailsOnAWhiteKingOutsideTheFirstQuadrant) {
  // Black to move with the white king on e1: the top byte spills into bit 23.
  try {
    encode_index(position_of("e1 a8 c3 h8 b"));
    ADD_FAILURE();
  } catch (const failed_check::Failure<IndexCheck>& failure) {
    EXPECT_EQ(failure.id, IndexCheck::width);
    EXPECT_EQ(failure.detail, "");
  }
  // The side and the white king are summed in a byte: a white king at x = 64 adds
  // 4 * 64 = 256, which wraps to the 0 of a king on a1.
  Position wrapped = position_of("a1 c3 b4 h8 w");
  wrapped.white_king = {64, 0};
  EXPECT_EQ(encode_index(wrapped), encode_index(position_of("a1 c3 b4 h8 w")));
}

TEST(PositionTurns, QuarterTurnMovesEverySquare) {
  EXPECT_EQ(text_of(rotate_quarter(position_of("a1 h1 h8 a8 w"))), "h1 h8 a8 a1 w");
  EXPECT_EQ(text_of(rotate_quarter(position_of("c2 a1 b3 h8 b"))), "g3 h1 f2 a8 b");
  const Position p = position_of("e1 g5 c3 h8 w");
  EXPECT_EQ(rotate_quarter(rotate_quarter(rotate_quarter(rotate_quarter(p)))), p);
}

TEST(PositionTurns, CanonicalBringsTheWhiteKingToA1ToD4) {
  const struct {
    const char* position;
    const char* canonical;
  } cases[] = {
      {"e1 g5 c3 h8 w", "a4 e2 c6 h1 w"},  // three turns
      {"a5 g5 c3 h8 b", "d1 d7 f3 a8 b"},  // one turn
      {"e5 g5 c3 h8 w", "d4 b4 f6 a1 w"},  // two turns
      {"d4 h8 h7 h6 w", "d4 h8 h7 h6 w"},  // none
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_of(canonical(position_of(c.position))), c.canonical) << c.position;
  // No turn brings a white king off the board to a1 to d4: it comes back as it was.
  Position off_board = position_of("a1 c3 b4 h8 w");
  off_board.white_king.x = 200;
  EXPECT_EQ(canonical(off_board), off_board);
}

TEST(PositionRules, ValidityRulesInOrder) {
  Position off_board = position_of("a1 a8 c3 h8 b");
  off_board.black_king.x = 255;  // a black king on a8 that stepped to the left
  EXPECT_FALSE(is_valid(off_board));
  Position far_off = position_of("a1 c3 b4 h8 w");
  far_off.camel.y = 10;  // a camel on h8 leaping (3, 1) would land beyond the board
  EXPECT_FALSE(is_valid(far_off));

  const struct {
    const char* position;
    bool valid;
  } cases[] = {
      {"a1 a1 a1 a1 w", false},                            // three white pieces on one square
      {"a1 h8 a1 c3 w", false},                            // white king and camel share a square
      {"a1 h8 c3 c3 b", false},                            // camel and wazir share a square
      {"a1 b2 c5 h8 b", false},                            // the kings touch
      {"a1 a2 c5 h8 w", false},                            // the kings touch
      {"a1 c1 a3 d2 b", true},                             // black to move, not in check
      {"a3 a1 a4 a2 b", true},                             // black to move in check
      {"a3 a1 a4 a1 b", false},                            // black to move on the wazir's square
      {"a3 a1 a4 a2 w", false},                            // white to move, black king attacked
      {"b4 h1 d6 h1 w", true},                             // a capture of an undefended wazir
      {"b4 h1 e2 h1 w", false},                            // the camel on e2 defends h1
      {"b2 d4 a1 d4 w", true},  {"c3 d4 a1 d4 w", false},  // the white king stands next to the taken wazir
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid(position_of(c.position)), c.valid) << c.position;
}

TEST(PositionRules, TerminalPositions) {
  const struct {
    const char* position;
    bool mate, stalemate, capture, attacked;
  } cases[] = {
      {"a3 a1 a4 a2 b", true, false, false, true},   {"a1 c1 a3 d2 b", false, true, false, false},
      {"b4 h1 d6 h1 w", false, false, true, false},  {"b4 h1 d6 g1 b", false, false, false, true},
      {"a1 e5 f8 e4 b", false, false, false, true},  {"a3 a1 b4 a2 b", false, false, false, true},
      {"a3 a1 a4 b2 w", false, false, false, false},
  };
  for (const auto& c : cases) {
    const Position p = position_of(c.position);
    EXPECT_EQ(is_mate(p), c.mate) << c.position;
    EXPECT_EQ(is_stalemate(p), c.stalemate) << c.position;
    EXPECT_EQ(is_capture(p), c.capture) << c.position;
    EXPECT_EQ(black_king_attacked(p), c.attacked) << c.position;
  }
}

TEST(PositionOrder, RecordOrderFieldByField) {
  const std::vector<Position> ascending{position_of("d4 h8 h7 h6 w"), position_of("a1 c1 b1 d1 b"),
                                        position_of("a2 c1 b1 d1 b"), position_of("a2 c1 b1 d2 b")};
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_TRUE(position_less(ascending[i], ascending[i + 1])) << i;
    EXPECT_FALSE(position_less(ascending[i + 1], ascending[i])) << i;
  }
  EXPECT_FALSE(position_less(ascending[0], ascending[0]));
}

// The model's tests over every index, and `standing_of`, the form the passes over
// all indices use, which must agree with them everywhere.
TEST(PositionCensus, TotalsOverAllIndicesAndTheIndexForm) {
  struct {
    uint64_t valid = 0, white = 0, captures = 0, black = 0, in_check = 0, mates = 0, stalemates = 0;
  } n;
  for (uint64_t h = 0; h < index_count; ++h) {
    const Position p = decode_index(h);
    Standing expected = Standing::invalid;
    if (is_valid(p)) {
      ++n.valid;
      (p.black_to_move ? n.black : n.white)++;
      n.captures += is_capture(p);
      n.in_check += p.black_to_move && black_king_attacked(p);
      n.mates += is_mate(p);
      n.stalemates += is_stalemate(p);
      expected = is_capture(p)     ? Standing::capture
                 : is_stalemate(p) ? Standing::stalemate
                 : is_mate(p)      ? Standing::mate
                                   : Standing::in_play;
    }
    ASSERT_EQ(standing_of(h), expected) << text_of(p);
  }
  EXPECT_EQ(n.valid, 6522660u);
  EXPECT_EQ(n.white, 3107514u);
  EXPECT_EQ(n.captures, 104978u);
  EXPECT_EQ(n.black, 3415146u);
  EXPECT_EQ(n.in_check, 412610u);
  EXPECT_EQ(n.mates, 84u);
  EXPECT_EQ(n.stalemates, 1937u);
}

}  // namespace
