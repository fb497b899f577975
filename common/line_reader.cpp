/*
 * Turns reads of a byte source into lines by way of one reused block. `fill` keeps start_ and
 * filled_ as the bounds of the bytes not yet handed out, and calls the source only when they meet.
 * `peek` and `next_piece` give views into the block, while `next_line` joins pieces into a string
 * of its own.
 */
#include "common/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace line_reader {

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
  // A std::function must be copyable, so the text sits behind a shared pointer: copies of the
  // source share it, but each counts its own offset.
  return [rest, offset = size_t{0}](std::span<char> into) mutable -> ReadResult {
    const size_t count = std::min(into.size(), rest->size() - offset);
    std::memcpy(into.data(), rest->data() + offset, count);
    offset += count;
    return {count, 0};
  };
}

LineReader::LineReader(ByteSource source, size_t block_size)
    : source_(std::move(source)), block_(block_size) {}

Status LineReader::fill() {
  if (start_ < filled_) return Status::line;
  if (!source_) return Status::end;
  const ReadResult read = source_(block_);
  // A failed read leaves start_ equal to filled_, so a later call asks the source again.
  if (read.error != 0) {
    error_ = read.error;
    return Status::failed;
  }
  start_ = 0;
  filled_ = read.count;
  return filled_ == 0 ? Status::end : Status::line;
}

Status LineReader::peek(std::string_view& bytes) {
  const Status status = fill();
  if (status == Status::line) bytes = std::string_view(block_.data() + start_, filled_ - start_);
  return status;
}

Status LineReader::next_piece(Piece& piece) {
  if (const Status status = fill(); status != Status::line) return status;
  const char* begin = block_.data() + start_;
  const size_t available = filled_ - start_;
  const void* feed = std::memchr(begin, '\n', available);
  // The count includes the line feed: with "ab\ncd" left, the first piece takes 3 bytes and the
  // second takes 2, without ending its line.
  const size_t taken = feed ? static_cast<size_t>(static_cast<const char*>(feed) - begin) + 1 : available;
  piece = {std::string_view(begin, taken), feed != nullptr};
  start_ += taken;
  return Status::line;
}

Status LineReader::next_line(std::string& line) {
  line.clear();
  Piece piece;
  while (true) {
    const Status status = next_piece(piece);
    if (status == Status::failed) return status;
    // Bytes gathered before the end form a last line without a feed; the call after it finds
    // nothing and gives `end`.
    if (status == Status::end) return line.empty() ? Status::end : Status::line;
    line.append(piece.bytes);
    if (piece.ends_line) return Status::line;
  }
}

}  // namespace line_reader
