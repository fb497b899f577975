// A write buffer of fixed capacity in front of a file descriptor. Content is passed on only when a piece does
// not fit into the free part, at `flush`, and when the buffer is released; a piece at least as large as the
// whole buffer goes straight to the descriptor.
#pragma once

#include <cstddef>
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

 private:
  WriteResult write_through(std::string_view piece);

  std::vector<char> storage_;
  size_t used_ = 0;
  int fd_;
};

}  // namespace output_buffer
