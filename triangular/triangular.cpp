#include "triangular/triangular.h"

#include "common/white_space.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace triangular {
namespace {

constexpr std::string_view empty_set = "{}";
constexpr std::string_view read_failure = "Error: could not read standard input: ";
constexpr std::string_view write_failure = "Error: could not write standard output: ";
constexpr std::string_view flush_failure = "Failed to flush stdout: ";

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The code point of `bytes` when they are exactly one well-formed two- or
// three-byte UTF-8 sequence (no overlong form, no surrogate).
std::optional<char32_t> decode_two_or_three(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() == 2 && byte(0) >= 0xC2 && byte(0) <= 0xDF && is_continuation(byte(1))) {
    return static_cast<char32_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
  }
  if (bytes.size() != 3 || byte(0) < 0xE0 || byte(0) > 0xEF) return std::nullopt;
  const unsigned char low = byte(0) == 0xE0 ? 0xA0 : 0x80;
  const unsigned char high = byte(0) == 0xED ? 0x9F : 0xBF;
  if (byte(1) < low || byte(1) > high || !is_continuation(byte(2))) return std::nullopt;
  return static_cast<char32_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
}

// The length of the white space character that `line` starts with, or 0.
size_t leading_white_space(std::string_view line) {
  const unsigned char first = static_cast<unsigned char>(line.front());
  if (first < 0x80) return white_space::is_white_space(first) ? 1 : 0;
  // A lead byte of a longer or malformed sequence reads as U+FFFD, not white space.
  const size_t length = first >= 0xC2 && first <= 0xDF ? 2 : first >= 0xE0 && first <= 0xEF ? 3 : 0;
  if (length == 0 || line.size() < length) return 0;
  const std::optional<char32_t> c = decode_two_or_three(line.substr(0, length));
  return c && white_space::is_white_space(*c) ? length : 0;
}

// The length of the white space character that `line` ends with, or 0.
size_t trailing_white_space(std::string_view line) {
  const unsigned char last = static_cast<unsigned char>(line.back());
  if (last < 0x80) return white_space::is_white_space(last) ? 1 : 0;
  for (const size_t length : {size_t{2}, size_t{3}}) {
    if (line.size() < length) break;
    const std::optional<char32_t> c = decode_two_or_three(line.substr(line.size() - length));
    if (c) return white_space::is_white_space(*c) ? length : 0;
  }
  return 0;
}

enum class LineRead { line, end, failed };

// The lines of a file descriptor, each with its line feed; the last one may lack it.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Puts the next line into `line`: empty, with `end`, once the input is over.
  LineRead next(std::string& line) {
    line.clear();
    while (true) {
      const char* begin = chunk_.data() + start_;
      const char* end = chunk_.data() + filled_;
      const char* feed = std::find(begin, end, '\n');
      if (feed != end) {
        line.append(begin, feed + 1);
        start_ += static_cast<size_t>(feed + 1 - begin);
        return LineRead::line;
      }
      line.append(begin, end);
      start_ = filled_ = 0;
      const ssize_t got = ::read(fd_, chunk_.data(), chunk_.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error_ = errno;
        return LineRead::failed;
      }
      if (got == 0) return line.empty() ? LineRead::end : LineRead::line;
      filled_ = static_cast<size_t>(got);
    }
  }

  int error() const { return error_; }

 private:
  int fd_;
  std::array<char, 65536> chunk_{};
  size_t start_ = 0;
  size_t filled_ = 0;
  int error_ = 0;
};

int report(std::ostream& err, std::string_view kind, int code) {
  err << kind << std::strerror(code) << '\n';
  return 1;
}

}  // namespace

std::string_view trim(std::string_view line) {
  while (!line.empty()) {
    const size_t length = leading_white_space(line);
    if (length == 0) break;
    line.remove_prefix(length);
  }
  while (!line.empty()) {
    const size_t length = trailing_white_space(line);
    if (length == 0) break;
    line.remove_suffix(length);
  }
  return line;
}

int32_t nearest_triangle_index(uint32_t n) {
  const double x = 8.0 * n + 1.0;
  const long double r = (std::sqrt(static_cast<long double>(x)) - 1.0L) / 2.0L;
  const long double k = r >= 0 ? std::trunc(r + 0.5L) : std::trunc(r - 0.5L);
  return static_cast<int32_t>(k);
}

int32_t triangle_index(std::string_view line) {
  if (line == empty_set) return 0;
  const uint32_t commas = static_cast<uint32_t>(std::count(line.begin(), line.end(), ','));
  return nearest_triangle_index(commas + 1);
}

int answer_sets(int in_fd, buffered_output::BufferedStdout& out, std::ostream& err) {
  LineReader reader(in_fd);
  std::string line;
  while (true) {
    const LineRead read = reader.next(line);
    if (read == LineRead::failed) return report(err, read_failure, reader.error());
    const std::string_view set = trim(line);
    if (set.empty()) break;
    const std::string answer = std::to_string(triangle_index(set)) + '\n';
    if (const buffered_output::WriteResult written = out.write(answer); !written) {
      return report(err, write_failure, written.error.code);
    }
  }
  if (const buffered_output::WriteResult flushed = out.flush(); !flushed) {
    return report(err, flush_failure, flushed.error.code);
  }
  return 0;
}

}  // namespace triangular
