// Moves and un-moves of the endgame: the positions one legal move away from a
// position (`successors`) and those one legal move before it (`predecessors`),
// and the tests that ask for them: mate and stalemate.
//
// Legality is `is_valid` of the position after the move, nothing else. Both lists
// hold canonical positions in increasing record order without repeats; no two
// moves of one position reach the same canonical position, so the length is the
// number of legal moves. No piece blocks another and no piece is ever removed:
// a black king that takes a piece stands on it.
//
// The lists are built from per-square reach tables of the three step tables and
// live in a fixed array, so no call allocates. Where only a count or emptiness
// is asked for, no list is built at all. Time: O(1) a call, at most 20 moves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "endgame/position.h"
#include "endgame/state_index.h"

namespace endgame {

// A step added to a piece's coordinates modulo 256.
struct Step {
  int8_t dx;
  int8_t dy;
};

// Each table holds the negation of each of its steps, so un-moves use the same
// tables. Both kings use `king_steps`.
inline constexpr std::array<Step, 8> king_steps{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
inline constexpr std::array<Step, 8> camel_leaps{
    {{-1, -3}, {-1, 3}, {1, -3}, {1, 3}, {-3, -1}, {-3, 1}, {3, -1}, {3, 1}}};
inline constexpr std::array<Step, 4> wazir_steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// White to move: 8 king steps + 8 camel leaps + 4 wazir steps.
inline constexpr size_t max_moves = 20;

// A short list that lives in place.
template <class Item>
struct MoveList {
  std::array<Item, max_moves> items{};
  size_t size = 0;

  void push_back(Item item) { items[size++] = item; }
  bool empty() const { return size == 0; }
  const Item* begin() const { return items.data(); }
  const Item* end() const { return items.data() + size; }
  const Item& operator[](size_t i) const { return items[i]; }
};

using PositionList = MoveList<Position>;
using IndexList = MoveList<uint32_t>;

// For a valid position (canonical or not); a position with a piece off the board
// has no moves and no un-moves.
PositionList successors(const Position& position);
PositionList predecessors(const Position& position);

// Whether `successors` is non-empty, without building it.
bool has_successor(const Position& position);

// Black to move, in check, and no legal move. `position` must be valid.
bool is_mate(const Position& position);

// Black to move, not in check, and no legal move. `position` must be valid.
bool is_stalemate(const Position& position);

// The same rules straight on a state index, for the passes over all of them.

// What the model tests tell of the index's position: `is_valid`, then
// `is_capture`, `is_stalemate` and `is_mate`.
enum class Standing : uint8_t { invalid, capture, stalemate, mate, in_play };
Standing standing_of(uint64_t index);

// For the index of a valid position: the length of `successors`, whether
// `predecessors` is non-empty, and `predecessors` as indices in the same order,
// written into a list that the caller keeps from call to call.
size_t count_successors(uint64_t index);
bool has_predecessor(uint64_t index);
void predecessor_indices(uint64_t index, IndexList& list);

}  // namespace endgame
