// A write buffer of fixed capacity in front of a file descriptor. Content is passed on only when a piece does
// not fit into the free part, at `flush`, and when the buffer is released; a piece at least as large as the
// whole buffer goes straight to the descriptor.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace output_buffer {

// A failed write: the system's error number, or fd_write::wrote_nothing.
struct WriteError {
  int code = 0;
  // For instance "Broken pipe (os error 32)".
  std::string description() const;
};

// Result of a write: empty on success.
struct WriteResult {
  bool ok = true;
  WriteError error;
  explicit operator bool() const { return ok; }
};

class OutputBuffer {
 public:
  OutputBuffer(size_t capacity, int fd);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  // Writes what it still holds; a failure of that write is ignored.
  ~OutputBuffer();

  WriteResult write(std::string_view piece);
  // Passes on everything held.
  WriteResult flush();

  size_t held() const { return used_; }

  // The free part of the buffer. A piece formatted there and taken with `commit`
  // is passed on exactly as `write` would pass it, without the copy.
  std::span<char> free_space() { return {storage_.data() + used_, storage_.size() - used_}; }
  // Takes the first `bytes` of `free_space` as written.
  void commit(size_t bytes) { used_ += bytes; }

 private:
  WriteResult write_through(std::string_view piece);

  std::vector<char> storage_;
  size_t used_ = 0;
  int fd_;
};

}  // namespace output_buffer
