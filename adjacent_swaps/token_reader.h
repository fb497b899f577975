// The token stream of the adjacent-swap solutions: input read lazily, line by
// line, each line checked as UTF-8 and cut at the Unicode White_Space characters;
// with the number reader `read_token` and the digit mapping `parse_digits`.
// Time: O(bytes read). A line is split once, inside its own bytes, and a token is
// handed out as a view of them: memory stays near the longest line, however many
// tokens it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/failed_check.h"
#include "common/line_reader.h"
#include "common/stop_report.h"

namespace adjacent_swaps {

using line_reader::ByteSource;
using line_reader::descriptor_source;
using line_reader::text_source;

// The check of the line read: a line that is not valid UTF-8, or a failed read.
enum class ReaderCheck { line_read };

// Cuts `line` at white space, drops the empty pieces and moves the tokens that are
// left to its front, in order, one line feed between each two (a line feed is
// white space, so no token holds one); returns the bytes they take, never more
// than the line's. Reads nothing past the span: a byte that starts no well-formed
// UTF-8 character, cut off at the end or not, is a character of its own and no
// white space.
size_t split_line_tokens(std::span<char> line);

// Each character (code point) of the token becomes ((code point mod 256) - 0x31)
// mod 256, so "1" to "9" give 0 to 8; no character is rejected. A byte that starts
// no well-formed character counts as U+FFFD. Fills `digits`, whose room is kept.
void parse_digits(std::string_view token, std::vector<uint8_t>& digits);
std::vector<uint8_t> parse_digits(std::string_view token);

class TokenReader {
 public:
  explicit TokenReader(ByteSource source = descriptor_source(STDIN_FILENO));

  // The next token, or nothing once the input has ended. The view holds until the
  // next call. A line that is not valid UTF-8, or a failed read, fails
  // `ReaderCheck::line_read`.
  std::optional<std::string_view> next_token();

 private:
  // Reads the next line into `line_` without its line end; false at the end of the input.
  bool read_line();

  line_reader::LineReader lines_;  // let go of its source once the input has ended
  std::string line_;               // the current line, as split_line_tokens leaves it
  size_t tokens_end_ = 0;
  size_t next_ = 0;
  bool ended_ = false;
};

// The checks of `read_token`: no token left, or one that is no number of the type.
enum class TokenCheck { absent, parse_failed };

inline constexpr std::string_view parse_failed_message = "parse failed";

// The token as a decimal number of type `Number` (uint64_t or int64_t): at most
// one sign ("-" only for a signed type), then digits only, within the range.
template <class Number>
std::optional<Number> parse_number(std::string_view token);

// The next token as a number.
template <class Number>
Number read_token(TokenReader& reader) {
  const std::optional<std::string_view> token = reader.next_token();
  if (!token) failed_check::fail(TokenCheck::absent, stop_report::absent_value());
  const std::optional<Number> value = parse_number<Number>(*token);
  if (!value) failed_check::fail(TokenCheck::parse_failed, std::string(parse_failed_message));
  return *value;
}

}  // namespace adjacent_swaps
