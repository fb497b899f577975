#include "adjacent_swaps/token_reader.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/fd_write.h"
#include "common/utf8.h"
#include "common/white_space.h"

namespace adjacent_swaps {
namespace {

constexpr std::string_view invalid_utf8_description = "stream did not contain valid UTF-8";

// The code point at `pos` of valid UTF-8; moves `pos` past it.
char32_t decode_next(std::string_view text, size_t& pos) {
  const utf8::Character c = utf8::decode(text.substr(pos)).value();
  pos += c.length;
  return c.code_point;
}

}  // namespace

std::vector<std::string> split_line_tokens(std::string_view line) {
  std::vector<std::string> tokens;
  size_t token_start = 0;
  for (size_t pos = 0; pos < line.size();) {
    const size_t character_start = pos;
    if (!white_space::is_white_space(decode_next(line, pos))) continue;
    if (character_start > token_start) tokens.emplace_back(line.substr(token_start, character_start - token_start));
    token_start = pos;
  }
  if (line.size() > token_start) tokens.emplace_back(line.substr(token_start));
  return tokens;
}

std::vector<uint8_t> parse_digits(std::string_view token) {
  std::vector<uint8_t> digits;
  digits.reserve(token.size());
  for (size_t pos = 0; pos < token.size();) {
    const char32_t code_point = decode_next(token, pos);
    digits.push_back(static_cast<uint8_t>((code_point & 0xFF) - 0x31));
  }
  return digits;
}

TokenReader::TokenReader(stop_report::Location line_read, ByteSource source)
    : line_read_(line_read), lines_(std::move(source)) {}

std::optional<std::string> TokenReader::next_token() {
  while (next_ == tokens_.size()) {
    if (ended_) return std::nullopt;
    if (!read_line()) {
      ended_ = true;
      lines_.close();
      tokens_.clear();
      next_ = 0;
      return std::nullopt;
    }
    tokens_ = split_line_tokens(line_);
    next_ = 0;
  }
  return std::move(tokens_[next_++]);
}

bool TokenReader::read_line() {
  const line_reader::Status status = lines_.next_line(line_);
  if (status == line_reader::Status::failed) {
    stop_report::stop(line_read_, stop_report::failed_result(fd_write::os_error_description(lines_.error())));
  }
  if (status == line_reader::Status::end) return false;
  if (!utf8::is_valid(line_)) stop_report::stop(line_read_, stop_report::failed_result(invalid_utf8_description));
  // A carriage return goes only directly before the final line feed.
  if (line_.back() == '\n') {
    line_.pop_back();
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  }
  return true;
}

template <class Number>
std::optional<Number> parse_number(std::string_view token) {
  std::string_view digits = token;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || (negative && !std::is_signed_v<Number>)) return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // The sign and digits are checked; from_chars takes "-" (not "+") and checks the range.
  const std::string_view number = negative ? token : digits;
  Number value{};
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  return value;
}

template std::optional<uint64_t> parse_number<uint64_t>(std::string_view);
template std::optional<int64_t> parse_number<int64_t>(std::string_view);

}  // namespace adjacent_swaps
