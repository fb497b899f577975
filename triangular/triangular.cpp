#include "triangular/triangular.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "common/output_buffer.h"
#include "common/utf8.h"
#include "common/white_space.h"

namespace triangular {
namespace {

constexpr std::string_view empty_set = "{}";
constexpr size_t output_capacity = 8192;
constexpr std::string_view read_failure = "Error: could not read standard input: ";
constexpr std::string_view write_failure = "Error: could not write standard output: ";
constexpr std::string_view flush_failure = "Failed to flush stdout: ";
constexpr std::string_view memory_failure = "Error: could not allocate memory: ";

// The longest UTF-8 sequence, and the longest white space character.
constexpr size_t longest_character = 4;
constexpr size_t longest_white_space = 3;

bool is_ascii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// An ASCII byte that is no white space: trimming stops at it from either end, and
// no white space character holds it.
bool stops_trimming(char byte) {
  return is_ascii(byte) && !white_space::is_white_space(static_cast<unsigned char>(byte));
}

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
  for (size_t length = 1; length <= longest_white_space && length <= line.size(); ++length) {
    const std::optional<utf8::Character> c = utf8::decode(line.substr(line.size() - length));
    if (c && c->length == length) return white_space::is_white_space(c->code_point) ? length : 0;
  }
  return 0;
}

// The number of "," bytes. A byte counter per chunk of 255 bytes cannot overflow
// and lets the compiler count 16 bytes at a time.
uint64_t count_commas(std::string_view bytes) {
  constexpr size_t chunk = 255;
  uint64_t total = 0;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    const std::string_view part = bytes.substr(at, chunk);
    uint8_t count = 0;
    for (const char byte : part) count = static_cast<uint8_t>(count + (byte == ','));
    total += count;
  }
  return total;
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

// (sqrt(x) - 1) / 2 rounded half up is floor(sqrt(x) / 2) = floor(s / 2) for the
// integer square root s of x = 8n + 1; no half arises, since x is odd. x is below
// 2^36, so the double square root is within one of s.
int32_t nearest_triangle_index(uint32_t n) {
  const uint64_t x = 8 * uint64_t{n} + 1;
  auto s = static_cast<uint64_t>(std::sqrt(static_cast<double>(x)));
  if (s * s > x) --s;
  if ((s + 1) * (s + 1) <= x) ++s;
  return static_cast<int32_t>(s / 2);
}

int32_t triangle_index(std::string_view line) {
  if (line == empty_set) return 0;
  const uint32_t commas = static_cast<uint32_t>(std::count(line.begin(), line.end(), ','));
  return nearest_triangle_index(commas + 1);
}

void LineScan::add(std::string_view piece) {
  if (!started_) {
    // Most lines start with a byte that is plainly no white space.
    if (undecoded_size_ == 0 && !piece.empty() && stops_trimming(piece[0])) {
      started_ = true;
      take_head(piece);
    } else {
      trim_start(piece, false);  // takes the head from the rest of the piece
    }
  } else if (head_size_ < head_.size()) {
    take_head(piece);
  }
  commas_ += count_commas(piece);
  scan_end(piece);
  length_ += piece.size();
}

void LineScan::finish() {
  if (!started_) trim_start({}, true);
}

// Removes leading white space as at the start of `trim`. A character is decoded
// only once all of its bytes are in, or the line is `complete`: a cut-off
// sequence at the end of a piece may go on in the next. The bytes after the white
// space go to the head, up to the end of `piece`.
void LineScan::trim_start(std::string_view piece, bool complete) {
  size_t taken = 0;
  while (!started_) {
    while (undecoded_size_ < longest_character && taken < piece.size()) {
      undecoded_[undecoded_size_++] = piece[taken++];
    }
    if (undecoded_size_ == 0) return;
    const std::string_view window(undecoded_.data(), undecoded_size_);
    const std::optional<utf8::Character> c = utf8::decode(window);
    if (!c && undecoded_size_ < longest_character && !complete) return;
    if (!c || !white_space::is_white_space(c->code_point)) {
      started_ = true;
      take_head(window);
      take_head(piece.substr(taken));
      return;
    }
    start_ += c->length;
    undecoded_size_ -= c->length;
    std::memmove(undecoded_.data(), undecoded_.data() + c->length, undecoded_size_);
  }
}

void LineScan::take_head(std::string_view bytes) {
  if (!started_) return;
  for (size_t i = 0; i < bytes.size() && head_size_ < head_.size(); ++i) head_[head_size_++] = bytes[i];
}

// The end of the trimmed line is where trimming at the end, from the end of the line,
// stops. An ASCII byte that is not white space stops it, and no character that
// trimming removes holds one: from the last such byte on, the end depends on the
// bytes after it alone. Those are stepped through one by one.
void LineScan::scan_end(std::string_view piece) {
  const size_t size = piece.size();
  if (size >= 2 && piece[size - 1] == '\n' && stops_trimming(piece[size - 2])) {
    // The common end of a line: trimming takes the line feed and stops.
    const uint64_t before_feed = length_ + size - 1;
    ends_ = {before_feed, before_feed, before_feed};
    last_ = {piece[size - 2], '\n', 0};
    last_size_ = 2;
    return;
  }
  size_t from = 0;
  for (size_t i = piece.size(); i > 0; --i) {
    const char byte = piece[i - 1];
    if (stops_trimming(byte)) {
      const uint64_t after = length_ + i;
      ends_ = {after, after, after};
      last_[0] = byte;
      last_size_ = 1;
      from = i;
      break;
    }
  }
  for (size_t i = from; i < piece.size(); ++i) step_end(piece[i], length_ + i + 1);
}

// `position` counts the bytes up to and including `byte`.
void LineScan::step_end(char byte, uint64_t position) {
  if (last_size_ == last_.size()) {
    last_ = {last_[1], last_[2], byte};
  } else {
    last_[last_size_++] = byte;
  }
  const size_t removed = is_ascii(byte) ? white_space::is_white_space(static_cast<unsigned char>(byte))
                                        : trailing_white_space(std::string_view(last_.data(), last_size_));
  // Trimming removes the character and goes on where the line without it would end.
  const uint64_t end = removed == 0 ? position : ends_[ends_.size() - removed];
  ends_ = {ends_[1], ends_[2], end};
}

int32_t LineScan::answer() const {
  const uint64_t end = std::max(start_, ends_[2]);
  const bool is_empty_set =
      end - start_ == empty_set.size() && std::string_view(head_.data(), head_size_) == empty_set;
  return is_empty_set ? 0 : nearest_triangle_index(static_cast<uint32_t>(commas_) + 1);
}

namespace {

int answer_lines(line_reader::LineReader& reader, output_buffer::OutputBuffer& out, std::ostream& err) {
  while (true) {
    LineScan scan;
    line_reader::Piece piece;
    line_reader::Status read;
    while ((read = reader.next_piece(piece)) == line_reader::Status::line) {
      scan.add(piece.bytes);
      if (piece.ends_line) break;
    }
    if (read == line_reader::Status::failed) return report(err, read_failure, reader.error());
    scan.finish();
    if (scan.trimmed_empty()) break;
    std::array<char, 16> answer{};
    char* const end = std::to_chars(answer.data(), answer.data() + answer.size(), scan.answer()).ptr;
    *end = '\n';
    const std::string_view line(answer.data(), static_cast<size_t>(end - answer.data()) + 1);
    if (const output_buffer::WriteResult written = out.write(line); !written) {
      return report(err, write_failure, written.error.code);
    }
  }
  if (const output_buffer::WriteResult flushed = out.flush(); !flushed) {
    return report(err, flush_failure, flushed.error.code);
  }
  return 0;
}

}  // namespace

int answer_sets(line_reader::ByteSource in, int out_fd, std::ostream& err, size_t block_size) {
  try {
    // The buffer is released before the report: what it holds is written then.
    output_buffer::OutputBuffer out(output_capacity, out_fd);
    line_reader::LineReader reader(std::move(in), block_size);
    return answer_lines(reader, out, err);
  } catch (const std::bad_alloc&) {
    return report(err, memory_failure, ENOMEM);
  }
}

}  // namespace triangular
