// Positions written as on a line of the test file: "wk bk camel wazir side".
#pragma once

#include <string>
#include <string_view>

#include "endgame/position.h"
#include "endgame/state_index.h"

namespace endgame_test {

// Maps 'a' and '1' to 0, so "c2" becomes {2, 1}. Nothing checks the range.
inline endgame::Square square_of(std::string_view text) {
  return {static_cast<uint8_t>(text[0] - 'a'), static_cast<uint8_t>(text[1] - '1')};
}

// Reads fixed columns, so the text needs at least 13 characters with single spaces. Any side
// letter other than 'b' means white.
inline endgame::Position position_of(std::string_view text) {
  return {text[12] == 'b', square_of(text.substr(0, 2)), square_of(text.substr(3, 2)),
          square_of(text.substr(6, 2)), square_of(text.substr(9, 2))};
}

// The inverse of position_of for squares on the board.
inline std::string text_of(const endgame::Position& p) {
  const auto square = [](endgame::Square s) { return std::string{char('a' + s.x), char('1' + s.y)}; };
  return square(p.white_king) + " " + square(p.black_king) + " " + square(p.camel) + " " + square(p.wazir) +
         " " + (p.black_to_move ? "b" : "w");
}

// For example, "a1 d6 f8 e7 w" gives 121830.
inline uint64_t index_of(std::string_view text) { return endgame::encode_index(position_of(text)); }

}  // namespace endgame_test
