// The token stream of the adjacent-swap solutions: input read lazily, line by
// line, each line checked as UTF-8 and cut at the Unicode White_Space characters;
// with the number reader `read_token` and the digit mapping `parse_digits`.
// Time: O(bytes read); a line is split once and each token handed out by move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_reader.h"
#include "common/stop_report.h"

namespace adjacent_swaps {

using line_reader::ByteSource;
using line_reader::descriptor_source;
using line_reader::text_source;

// The tokens of one line (valid UTF-8), in the order of the line.
std::vector<std::string> split_line_tokens(std::string_view line);

// Each character (code point) of the token becomes ((code point mod 256) - 0x31)
// mod 256, so "1" to "9" give 0 to 8; no character is rejected.
std::vector<uint8_t> parse_digits(std::string_view token);

class TokenReader {
 public:
  // A line that is not valid UTF-8, or a failed read, stops at `line_read`.
  explicit TokenReader(stop_report::Location line_read, ByteSource source = descriptor_source(STDIN_FILENO));

  // The next token, or nothing once the input has ended.
  std::optional<std::string> next_token();

 private:
  // Reads the next line into `line_` without its line end; false at the end of the input.
  bool read_line();

  stop_report::Location line_read_;
  line_reader::LineReader lines_;  // let go of its source once the input has ended
  std::string line_;
  std::vector<std::string> tokens_;
  size_t next_ = 0;
  bool ended_ = false;
};

// The stops of `read_token`.
struct TokenLocations {
  stop_report::Location absent;        // no token left
  stop_report::Location parse_failed;  // the token is no number of the type
};

inline constexpr std::string_view parse_failed_message = "parse failed";

// The token as a decimal number of type `Number` (uint64_t or int64_t): at most
// one sign ("-" only for a signed type), then digits only, within the range.
template <class Number>
std::optional<Number> parse_number(std::string_view token);

// The next token as a number; stops when there is none or it does not parse.
template <class Number>
Number read_token(TokenReader& reader, const TokenLocations& where) {
  const std::optional<std::string> token = reader.next_token();
  if (!token) stop_report::stop(where.absent, stop_report::absent_value());
  const std::optional<Number> value = parse_number<Number>(*token);
  if (!value) stop_report::stop(where.parse_failed, parse_failed_message);
  return *value;
}

}  // namespace adjacent_swaps
