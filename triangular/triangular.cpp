#include "triangular/triangular.h"

#include "common/line_reader.h"
#include "common/utf8.h"
#include "common/white_space.h"

#include <unistd.h>

#include <algorithm>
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

// The length of the white space character that `line` starts with, or 0.
size_t leading_white_space(std::string_view line) {
  const std::optional<utf8::Character> c = utf8::decode(line);
  // A malformed sequence reads as U+FFFD, not white space.
  return c && white_space::is_white_space(c->code_point) ? c->length : 0;
}

// The length of the white space character that `line` ends with, or 0: the
// shortest well-formed character at its end, of at most three bytes (every white
// space character is).
size_t trailing_white_space(std::string_view line) {
  for (size_t length = 1; length <= 3 && length <= line.size(); ++length) {
    const std::optional<utf8::Character> c = utf8::decode(line.substr(line.size() - length));
    if (c && c->length == length) return white_space::is_white_space(c->code_point) ? length : 0;
  }
  return 0;
}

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

int answer_sets(int in_fd, output_buffer::OutputBuffer& out, std::ostream& err) {
  line_reader::LineReader reader(line_reader::descriptor_source(in_fd));
  std::string line;
  while (true) {
    const line_reader::Status read = reader.next_line(line);
    if (read == line_reader::Status::failed) return report(err, read_failure, reader.error());
    const std::string_view set = trim(line);
    if (set.empty()) break;
    const std::string answer = std::to_string(triangle_index(set)) + '\n';
    if (const output_buffer::WriteResult written = out.write(answer); !written) {
      return report(err, write_failure, written.error.code);
    }
  }
  if (const output_buffer::WriteResult flushed = out.flush(); !flushed) {
    return report(err, flush_failure, flushed.error.code);
  }
  return 0;
}

}  // namespace triangular
