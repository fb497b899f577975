#include "adjacent_swaps/token_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/fd_write.h"
#include "common/utf8.h"
#include "common/white_space.h"

namespace adjacent_swaps {
namespace {

constexpr std::string_view invalid_utf8_description = "stream did not contain valid UTF-8";
constexpr char32_t replacement_character = 0xFFFD;

// The character at `pos` of `text`, moving `pos` past it; a byte that starts no
// well-formed character is taken alone, as U+FFFD.
char32_t next_character(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const std::optional<utf8::Character> c = utf8::decode(text.substr(pos));
  if (!c) {
    ++pos;
    return replacement_character;
  }
  pos += c->length;
  return c->code_point;
}

// The end of the run of characters from `pos` on that are white space (`white`)
// or are not.
size_t run_end(std::string_view text, size_t pos, bool white) {
  while (pos < text.size()) {
    size_t next = pos;
    if (white_space::is_white_space(next_character(text, next)) != white) break;
    pos = next;
  }
  return pos;
}

}  // namespace

size_t split_line_tokens(std::span<char> line) {
  const std::string_view text(line.data(), line.size());
  // Tokens only move to the left: the line feed in front of each stands in for at
  // least one white-space byte. With single blanks between them nothing moves.
  size_t kept = 0;
  for (size_t pos = run_end(text, 0, true); pos < text.size(); pos = run_end(text, pos, true)) {
    const size_t end = run_end(text, pos, false);
    if (kept > 0) line[kept++] = '\n';
    if (kept != pos) std::memmove(line.data() + kept, line.data() + pos, end - pos);
    kept += end - pos;
    pos = end;
  }
  return kept;
}

void parse_digits(std::string_view token, std::vector<uint8_t>& digits) {
  // Room for one digit a byte, cut to the characters' number at the end.
  digits.reserve(token.size());
  digits.resize(token.size());
  size_t count = 0;
  for (size_t pos = 0; pos < token.size();) {
    digits[count++] = static_cast<uint8_t>((next_character(token, pos) & 0xFF) - 0x31);
  }
  digits.resize(count);
}

std::vector<uint8_t> parse_digits(std::string_view token) {
  std::vector<uint8_t> digits;
  parse_digits(token, digits);
  return digits;
}

TokenReader::TokenReader(ByteSource source) : lines_(std::move(source)) {}

std::optional<std::string_view> TokenReader::next_token() {
  while (next_ == tokens_end_) {
    if (ended_) return std::nullopt;
    if (!read_line()) {
      ended_ = true;
      lines_.close();
      tokens_end_ = next_ = 0;
      return std::nullopt;
    }
  }
  const char* begin = line_.data() + next_;
  const size_t left = tokens_end_ - next_;
  const void* feed = std::memchr(begin, '\n', left);
  const size_t length = feed ? static_cast<size_t>(static_cast<const char*>(feed) - begin) : left;
  next_ += feed ? length + 1 : length;
  return std::string_view(begin, length);
}

bool TokenReader::read_line() {
  const line_reader::Status status = lines_.next_line(line_);
  if (status == line_reader::Status::failed) {
    failed_check::fail(ReaderCheck::line_read,
                       stop_report::failed_result(fd_write::os_error_description(lines_.error())));
  }
  if (status == line_reader::Status::end) return false;
  if (!utf8::is_valid(line_)) {
    failed_check::fail(ReaderCheck::line_read, stop_report::failed_result(invalid_utf8_description));
  }
  // A carriage return goes only directly before the final line feed.
  if (line_.back() == '\n') {
    line_.pop_back();
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  }
  tokens_end_ = split_line_tokens(line_);
  next_ = 0;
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
