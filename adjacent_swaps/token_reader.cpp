#include "adjacent_swaps/token_reader.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/fd_write.h"
#include "common/white_space.h"

namespace adjacent_swaps {
namespace {

constexpr size_t read_buffer_size = 64 * 1024;
constexpr std::string_view invalid_utf8_description = "stream did not contain valid UTF-8";

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts at `text[pos]`, or 0.
size_t sequence_length(std::string_view text, size_t pos) {
  const auto byte = [&](size_t offset) -> unsigned char {
    return pos + offset < text.size() ? static_cast<unsigned char>(text[pos + offset]) : 0;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // Allowed range of the second byte for each lead byte; the rest are 0x80..0xBF.
  unsigned char low = 0x80, high = 0xBF;
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t offset = 2; offset < length; ++offset) {
    if (!is_continuation(byte(offset))) return 0;
  }
  return length;
}

// The code point at `pos` of valid UTF-8; moves `pos` past it.
char32_t decode_next(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = 1;
  char32_t code_point = lead;
  if (lead >= 0xF0) {
    length = 4;
    code_point = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    code_point = lead & 0x1F;
  }
  for (size_t offset = 1; offset < length; ++offset) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(text[pos + offset]) & 0x3F);
  }
  pos += length;
  return code_point;
}

}  // namespace

ByteSource descriptor_source(int fd) {
  return [fd](std::span<char> into) -> ReadResult {
    while (true) {
      const ssize_t count = ::read(fd, into.data(), into.size());
      if (count >= 0) return {static_cast<size_t>(count), 0};
      if (errno != EINTR) return {0, errno};
    }
  };
}

ByteSource text_source(std::string text) {
  auto rest = std::make_shared<std::string>(std::move(text));
  return [rest, offset = size_t{0}](std::span<char> into) mutable -> ReadResult {
    const size_t count = std::min(into.size(), rest->size() - offset);
    std::memcpy(into.data(), rest->data() + offset, count);
    offset += count;
    return {count, 0};
  };
}

bool is_valid_utf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t length = sequence_length(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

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
    : line_read_(line_read), source_(std::move(source)), buffer_(read_buffer_size) {}

std::optional<std::string> TokenReader::next_token() {
  while (next_ == tokens_.size()) {
    if (ended_) return std::nullopt;
    if (!read_line()) {
      ended_ = true;
      source_ = nullptr;
      tokens_.clear();
      next_ = 0;
      return std::nullopt;
    }
    tokens_ = split_line_tokens(line_);
    next_ = 0;
  }
  return std::move(tokens_[next_++]);
}

bool TokenReader::fill_buffer() {
  const ReadResult result = source_(buffer_);
  if (result.error != 0) {
    stop_report::stop(line_read_, stop_report::failed_result(fd_write::os_error_description(result.error)));
  }
  buffer_start_ = 0;
  buffer_end_ = result.count;
  return result.count > 0;
}

bool TokenReader::read_line() {
  line_.clear();
  bool any_byte = false;
  while (true) {
    if (buffer_start_ == buffer_end_ && !fill_buffer()) break;
    any_byte = true;
    const char* start = buffer_.data() + buffer_start_;
    const size_t available = buffer_end_ - buffer_start_;
    const void* feed = std::memchr(start, '\n', available);
    const size_t taken = feed ? static_cast<size_t>(static_cast<const char*>(feed) - start) + 1 : available;
    line_.append(start, taken);
    buffer_start_ += taken;
    if (feed) break;
  }
  if (!any_byte) return false;
  if (!is_valid_utf8(line_)) stop_report::stop(line_read_, stop_report::failed_result(invalid_utf8_description));
  // A carriage return goes only directly before the final line feed.
  if (!line_.empty() && line_.back() == '\n') {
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
