#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "endgame/moves.h"
#include "endgame/position.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::position_of;
using endgame_test::text_of;

std::vector<std::string> texts(const PositionList& list) {
  std::vector<std::string> out;
  for (const Position& p : list) out.push_back(text_of(p));
  return out;
}

using Texts = std::vector<std::string>;

TEST(Moves, NamedListsInRecordOrder) {
  const struct {
    const char* position;
    Texts successors, predecessors;
  } cases[] = {
      {"a3 a1 a4 a2 b", {}, {"a3 a1 a4 a1 w", "a3 a1 a4 b2 w"}},
      {"b4 h1 d6 g1 b",
       {"b4 g1 d6 g1 w", "b4 h2 d6 g1 w"},
       {"b4 h1 d6 f1 w", "b4 h1 d6 g2 w", "b4 h1 d6 h1 w"}},
      {"b4 h1 d6 h1 w",
       {"b4 h1 d6 g1 b", "b4 h1 d6 h2 b"},
       {"b4 g1 d6 h1 b", "b4 g2 d6 h1 b", "b4 h2 d6 h1 b"}},
  };
  for (const auto& c : cases) {
    const Position p = position_of(c.position);
    EXPECT_EQ(texts(successors(p)), c.successors) << c.position;
    EXPECT_EQ(texts(predecessors(p)), c.predecessors) << c.position;
  }
}

TEST(Moves, OnlyTwoWhiteToMovePositionsHaveNoMove) {
  std::vector<std::string> stuck;
  for (uint64_t h = 0; h < index_count / 2; ++h) {
    const Position p = decode_index(h);
    if (is_valid(p) && !has_successor(p)) stuck.push_back(text_of(p));
  }
  // Canonical forms of b4 a1 a1 d2 w and d2 a1 a1 b4 w.
  EXPECT_EQ(stuck, (Texts{"b4 a1 a1 d2 w", "d2 a1 a1 b4 w"}));
}

TEST(Moves, AStepOffTheBoardIsDropped) {
  // The black king on a5 has no squares to its left: x would be 255, not the h-file.
  EXPECT_EQ(texts(successors(position_of("d1 a5 h8 d8 b"))),
            (Texts{"d1 a4 h8 d8 w", "d1 a6 h8 d8 w", "d1 b4 h8 d8 w", "d1 b5 h8 d8 w", "d1 b6 h8 d8 w"}));
  // The black king on a1 could only have come from a2, b2 (next to the white king) or b1 (the camel).
  EXPECT_TRUE(predecessors(position_of("b3 a1 b1 h8 w")).empty());
}

// The moves as the rules state them, one candidate at a time: the reference that
// the reach tables must reproduce.
template <size_t count>
void try_steps(std::vector<Position>& out, Position p, Square Position::*piece,
               const std::array<Step, count>& steps) {
  for (const Step step : steps) {
    Position candidate = p;
    candidate.black_to_move = !p.black_to_move;
    (candidate.*piece).x = static_cast<uint8_t>((candidate.*piece).x + step.dx);
    (candidate.*piece).y = static_cast<uint8_t>((candidate.*piece).y + step.dy);
    if (is_valid(candidate)) out.push_back(canonical(candidate));
  }
}

std::vector<Position> sorted_unique(std::vector<Position> list) {
  std::sort(list.begin(), list.end(), position_less);
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

// The positions that one step of the black king, or of one white piece, reaches.
std::vector<Position> reference_steps(const Position& p, bool white_moves) {
  std::vector<Position> out;
  if (!white_moves) {
    try_steps(out, p, &Position::black_king, king_steps);
  } else {
    try_steps(out, p, &Position::white_king, king_steps);
    try_steps(out, p, &Position::camel, camel_leaps);
    try_steps(out, p, &Position::wazir, wazir_steps);
  }
  return sorted_unique(out);
}

std::vector<Position> reference_successors(const Position& p) { return reference_steps(p, !p.black_to_move); }
std::vector<Position> reference_predecessors(const Position& p) {
  return reference_steps(p, p.black_to_move);
}

std::vector<Position> as_vector(const PositionList& list) { return {list.begin(), list.end()}; }

// Every form of the lists against the reference, on a spread of indices and on
// a turned copy of each position (the lists do not depend on the turn).
TEST(Moves, AgreeWithTheRulesCandidateByCandidate) {
  size_t longest_successors = 0, longest_predecessors = 0;
  IndexList indices;
  for (uint64_t h = 0; h < index_count; h += 37) {
    const Position p = decode_index(h);
    if (!is_valid(p)) continue;
    const std::vector<Position> forward = reference_successors(p);
    const std::vector<Position> backward = reference_predecessors(p);
    ASSERT_EQ(as_vector(successors(p)), forward) << text_of(p);
    ASSERT_EQ(as_vector(predecessors(p)), backward) << text_of(p);
    ASSERT_EQ(as_vector(successors(rotate_quarter(p))), forward) << text_of(p);
    ASSERT_EQ(as_vector(predecessors(rotate_quarter(p))), backward) << text_of(p);
    ASSERT_EQ(has_successor(p), !forward.empty()) << text_of(p);
    ASSERT_EQ(count_successors(h), forward.size()) << text_of(p);
    ASSERT_EQ(has_predecessor(h), !backward.empty()) << text_of(p);
    predecessor_indices(h, indices);
    ASSERT_EQ(indices.size, backward.size()) << text_of(p);
    for (size_t i = 0; i < indices.size; ++i) ASSERT_EQ(indices[i], encode_index(backward[i]));
    longest_successors = std::max(longest_successors, forward.size());
    longest_predecessors = std::max(longest_predecessors, backward.size());
  }
  EXPECT_EQ(longest_successors, max_moves);
  EXPECT_EQ(longest_predecessors, max_moves);
}

// q is among the successors of p exactly when p is among the predecessors of q.
TEST(Moves, SuccessorsAndPredecessorsMirrorEachOther) {
  const auto contains = [](const PositionList& list, const Position& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  for (uint64_t h = 11; h < index_count; h += 4099) {
    const Position p = decode_index(h);
    if (!is_valid(p)) continue;
    for (const Position& q : successors(p))
      ASSERT_TRUE(contains(predecessors(q), p)) << text_of(p) << " " << text_of(q);
    for (const Position& q : predecessors(p))
      ASSERT_TRUE(contains(successors(q), p)) << text_of(p) << " " << text_of(q);
  }
}

TEST(Moves, PositionsOffTheBoardHaveNoMoves) {
  Position p = position_of("a1 c3 b4 h8 b");
  p.wazir.x = 200;
  EXPECT_TRUE(successors(p).empty());
  EXPECT_TRUE(predecessors(p).empty());
  EXPECT_FALSE(has_successor(p));
}

}  // namespace
