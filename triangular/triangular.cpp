#include "triangular/triangular.h"

#include <algorithm>
#include <bit>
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
//
// Sets of a few elements are the common case; their indices come from a table built
// the same way in integers alone.
constexpr size_t small_count = 256;
constexpr std::array<uint8_t, small_count> small_indices = [] {
  std::array<uint8_t, small_count> table{};
  uint64_t s = 0;
  for (uint64_t n = 0; n < small_count; ++n) {
    while ((s + 1) * (s + 1) <= 8 * n + 1) ++s;
    table[n] = static_cast<uint8_t>(s / 2);
  }
  return table;
}();

int32_t nearest_triangle_index(uint32_t n) {
  if (n < small_count) return small_indices[n];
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

// A read block is gone through 64 bytes at a time: bit i of `feeds` and `commas`
// tells whether byte i of the chunk is a line feed or a comma.
constexpr size_t chunk_size = 64;

struct ChunkMasks {
  uint64_t feeds = 0;
  uint64_t commas = 0;
};

ChunkMasks chunk_masks(const char* bytes) {
  ChunkMasks masks;
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i comma = _mm_set1_epi8(',');
  for (size_t i = 0; i < chunk_size; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    masks.feeds |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, feed)))} << i;
    masks.commas |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)))} << i;
  }
#else
  for (size_t i = 0; i < chunk_size; ++i) {
    masks.feeds |= uint64_t{bytes[i] == '\n'} << i;
    masks.commas |= uint64_t{bytes[i] == ','} << i;
  }
#endif
  return masks;
}

// The number of set bits, in plain arithmetic: without a target that has the
// instruction, std::popcount becomes a library call.
uint64_t count_bits(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return (x * 0x0101010101010101u) >> 56;
}

// The answer for `line`, which ends in its line feed and holds `commas` commas, or
// nothing when it trims to empty. Most lines start, and end before the line feed,
// with a byte that stops the trimming: the trimmed line is then all of it but the
// line feed, and only the rest go through `trim`.
std::optional<int32_t> whole_line_answer(std::string_view line, uint64_t commas) {
  const size_t size = line.size();
  if (size >= 2 && stops_trimming(line[0]) && stops_trimming(line[size - 2])) {
    if (size == empty_set.size() + 1 && line.starts_with(empty_set)) return 0;
    return nearest_triangle_index(static_cast<uint32_t>(commas) + 1);
  }
  const std::string_view set = trim(line);
  if (set.empty()) return std::nullopt;
  return triangle_index(set);
}

struct BlockLines {
  size_t taken = 0;  // the bytes of the lines gone through
  bool stopped = false;
};

// Calls `on_line`(line, commas) for each line that ends in `block`, from its
// start, until it returns false. What is not taken is a line that goes on past
// the block, or nothing.
template <class OnLine>
BlockLines for_each_whole_line(std::string_view block, const OnLine& on_line) {
  BlockLines lines;
  uint64_t commas = 0;  // since the start of the line
  std::array<char, chunk_size> last_chunk{};
  for (size_t at = 0; at < block.size(); at += chunk_size) {
    const char* bytes = block.data() + at;
    if (block.size() - at < chunk_size) {
      // The zero bytes after the end of the block are neither.
      std::memcpy(last_chunk.data(), bytes, block.size() - at);
      bytes = last_chunk.data();
    }
    auto [feeds, comma_bits] = chunk_masks(bytes);
    while (feeds != 0) {
      const uint64_t through_feed = feeds ^ (feeds - 1);
      commas += count_bits(comma_bits & through_feed);
      comma_bits &= ~through_feed;
      const size_t end = at + static_cast<size_t>(std::countr_zero(feeds)) + 1;
      feeds &= feeds - 1;
      if (!on_line(block.substr(lines.taken, end - lines.taken), commas)) {
        lines.stopped = true;
        return lines;
      }
      lines.taken = end;
      commas = 0;
    }
    commas += count_bits(comma_bits);
  }
  return lines;
}

// An answer and its line feed, at most.
constexpr size_t longest_answer = 16;

// Writes `answer` and a line feed, formatted straight into the buffer's free part
// when it has room for the longest answer.
output_buffer::WriteResult write_answer(output_buffer::OutputBuffer& out, int32_t answer) {
  const auto put = [answer](char* start) {
    char* const end = std::to_chars(start, start + longest_answer - 1, answer).ptr;
    *end = '\n';
    return static_cast<size_t>(end - start) + 1;
  };
  if (const std::span<char> room = out.free_space(); room.size() >= longest_answer) {
    out.commit(put(room.data()));
    return {};
  }
  std::array<char, longest_answer> text;
  return out.write(std::string_view(text.data(), put(text.data())));
}

// The lines that lie whole in the read block are answered on the block's bytes; a
// line that goes on past it is gathered piece by piece by `LineScan`.
int answer_lines(line_reader::LineReader& reader, output_buffer::OutputBuffer& out, std::ostream& err) {
  while (true) {
    std::string_view block;
    const line_reader::Status status = reader.peek(block);
    if (status == line_reader::Status::failed) return report(err, read_failure, reader.error());
    if (status == line_reader::Status::end) break;

    output_buffer::WriteResult written;
    const BlockLines lines = for_each_whole_line(block, [&](std::string_view line, uint64_t commas) {
      const std::optional<int32_t> answer = whole_line_answer(line, commas);
      if (!answer) return false;
      written = write_answer(out, *answer);
      return written.ok;
    });
    if (!written) return report(err, write_failure, written.error.code);
    if (lines.stopped) break;
    reader.take(block.size());
    if (lines.taken == block.size()) continue;

    LineScan scan;
    scan.add(block.substr(lines.taken));
    line_reader::Piece piece;
    line_reader::Status read;
    while ((read = reader.next_piece(piece)) == line_reader::Status::line) {
      scan.add(piece.bytes);
      if (piece.ends_line) break;
    }
    if (read == line_reader::Status::failed) return report(err, read_failure, reader.error());
    scan.finish();
    if (scan.trimmed_empty()) break;
    written = write_answer(out, scan.answer());
    if (!written) return report(err, write_failure, written.error.code);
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
