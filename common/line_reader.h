// Lines of a byte source, read through one block: handed out whole, or piece by
// piece as they stand in the block, so that a reader that needs only a few facts
// about a line never has to hold all of it.
// Time: O(bytes read).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace line_reader {

// One read from a byte source: `count` bytes were given (0 at the end of the
// input), or the read failed with the system's error number `error`.
struct ReadResult {
  size_t count = 0;
  int error = 0;
};

// Where the bytes come from: fills as much of the span as it can.
using ByteSource = std::function<ReadResult(std::span<char>)>;

// Reads a file descriptor, retrying after interruptions.
ByteSource descriptor_source(int fd);
// Hands out the bytes of `text`, then the end of the input.
ByteSource text_source(std::string text);

enum class Status { line, end, failed };

// A stretch of one line: the bytes up to and including its line feed, or up to the
// end of the read block when the line goes on past it.
struct Piece {
  std::string_view bytes;
  bool ends_line = false;  // the bytes end with the line feed
};

class LineReader {
 public:
  static constexpr size_t default_block_size = 64 * 1024;

  explicit LineReader(ByteSource source, size_t block_size = default_block_size);

  // The next piece: `line` with at least one byte, `end` once the input is over
  // (a last line without a line feed ends there), or `failed` (see `error`). The
  // piece stays valid until the next call.
  Status next_piece(Piece& piece);

  // The next line with its line feed, when it has one, into `line`: `line`, or
  // `end` (with `line` empty) once the input is over, or `failed`.
  Status next_line(std::string& line);

  // The bytes of the block that are not handed out yet, after reading the next
  // block when none are left: `line` with at least one byte, `end` once the input
  // is over, or `failed` (see `error`). Nothing is handed out: the bytes stay in
  // the block, and valid, until `take` hands them out, so a reader can go through
  // many lines on the block's own bytes and leave the rest for `next_piece`.
  Status peek(std::string_view& bytes);
  // Hands out the first `count` bytes of what `peek` gave.
  void take(size_t count) { start_ += count; }

  // The system's error number of the failed read.
  int error() const { return error_; }

  // Lets go of the source; every further read gives `end`.
  void close() { source_ = nullptr; }

 private:
  // Reads the next block when every byte of this one is handed out.
  Status fill();

  ByteSource source_;
  std::vector<char> block_;
  size_t start_ = 0;
  size_t filled_ = 0;
  int error_ = 0;
};

}  // namespace line_reader
