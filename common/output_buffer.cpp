/*
 * Gathers small pieces in storage_, whose first used_ bytes are waiting for the descriptor.
 * `write` flushes before a piece that does not fit, and whatever is written directly goes out only
 * after the held bytes, which keeps the output in order.
 */
#include "common/output_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/fd_write.h"

namespace output_buffer {

std::string WriteError::description() const { return fd_write::os_error_description(code); }

OutputBuffer::OutputBuffer(size_t capacity, int fd) : storage_(capacity), fd_(fd) {}

OutputBuffer::~OutputBuffer() { (void)flush(); }

WriteResult OutputBuffer::write_through(std::string_view piece) {
  const int error = fd_write::write_all(fd_, piece);
  if (error != 0) return {false, {error}};
  return {};
}

WriteResult OutputBuffer::flush() {
  size_t done = 0;
  WriteResult result;
  while (done < used_) {
    const ssize_t written = ::write(fd_, storage_.data() + done, used_ - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      result = {false, {written < 0 ? errno : fd_write::wrote_nothing}};
      break;
    }
    done += static_cast<size_t>(written);
  }
  // Keep what was not passed on, at the front.
  if (done > 0 && done < used_) std::memmove(storage_.data(), storage_.data() + done, used_ - done);
  // With 10 bytes held and 4 passed on before an error, the other 6 now start at the front, so a
  // later flush repeats nothing.
  used_ -= done;
  return result;
}

WriteResult OutputBuffer::write(std::string_view piece) {
  if (piece.empty()) return {};
  if (piece.size() > storage_.size() - used_) {
    if (WriteResult flushed = flush(); !flushed) return flushed;
  }
  // Here the buffer is empty or the piece fits: a nonempty buffer has less free space than such a
  // piece needs, and was flushed above.
  if (piece.size() >= storage_.size()) return write_through(piece);
  std::memcpy(storage_.data() + used_, piece.data(), piece.size());
  used_ += piece.size();
  return {};
}

}  // namespace output_buffer
