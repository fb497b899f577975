// Triangular index: for each line of a set in braces, the index k of the
// triangular number k(k + 1) / 2 nearest to the set's element count (the number
// of commas plus one), the larger index on a tie, and 0 for the line "{}".
//
// A line is read piece by piece as it stands in the read block (`LineScan`), so
// that a line of any length costs no more memory than the block.
// Time: O(length) per line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "common/line_reader.h"

namespace triangular {

// The line without the white space at its two ends: ASCII blank, tab, line feed,
// vertical tab, form feed and carriage return, and the UTF-8 encodings of the other
// Unicode white space characters (U+0085, U+00A0, U+1680, U+2000 .. U+200A, U+2028,
// U+2029, U+202F, U+205F, U+3000). A byte that does not start one of those ends the
// trimming at the start; at the end, only a well-formed character of up to three
// bytes is looked at.
std::string_view trim(std::string_view line);

// The index of the triangular number nearest to n, the larger on a tie:
// (sqrt(8n + 1) - 1) / 2 rounded half away from zero, in exact integer arithmetic.
int32_t nearest_triangle_index(uint32_t n);

// The answer for a trimmed line: 0 for exactly "{}", else the nearest index for the
// number of "," bytes plus one, as an unsigned 32-bit number.
int32_t triangle_index(std::string_view line);

// What the answer needs of one line, gathered from its pieces in order: the number
// of commas, where the trimmed line starts and ends, and its first two bytes. It
// gives what `trim` and `triangle_index` give for the whole line.
class LineScan {
 public:
  // The next stretch of the line.
  void add(std::string_view piece);
  // Marks the line complete: a character cut off at its end is malformed.
  void finish();

  // Whether the trimmed line is empty. Needs `finish`.
  bool trimmed_empty() const { return !started_; }
  // triangle_index of the trimmed line, when it is not empty. Needs `finish`.
  int32_t answer() const;

 private:
  void trim_start(std::string_view piece, bool complete);
  void take_head(std::string_view bytes);
  void scan_end(std::string_view piece);
  void step_end(char byte, uint64_t position);

  uint64_t length_ = 0;  // bytes so far
  uint64_t commas_ = 0;

  // The start: the bytes of leading white space removed so far, and the bytes after
  // them that have not yet been decoded (a character may be split between pieces).
  bool started_ = false;
  uint64_t start_ = 0;
  std::array<char, 4> undecoded_{};
  size_t undecoded_size_ = 0;
  std::array<char, 2> head_{};
  size_t head_size_ = 0;

  // The end: where the line, cut after each of its last three bytes, would end once
  // trimmed at the end (`ends_`[2] for the bytes so far), and those last bytes.
  std::array<uint64_t, 3> ends_{};
  std::array<char, 3> last_{};
  size_t last_size_ = 0;
};

// Reads lines from `in` up to the first that is empty once trimmed, or the end of
// input, and writes each answer and a line feed to `out_fd` through a buffer, which
// is flushed at the end. Returns the exit status: 0, or 1 after a report on `err`
// when reading, writing, the final flush or a memory request fails; the answers
// produced before a failure are still written.
int answer_sets(line_reader::ByteSource in, int out_fd, std::ostream& err,
                size_t block_size = line_reader::LineReader::default_block_size);

}  // namespace triangular
