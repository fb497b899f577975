/*
 * Drives the raw write call until a text is out, folding each outcome into one int: 0, an errno
 * value or the negative `wrote_nothing`.
 */
#include "common/fd_write.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace fd_write {

void ignore_broken_pipe_signal() { std::signal(SIGPIPE, SIG_IGN); }

std::string os_error_description(int code) {
  if (code == wrote_nothing) return "failed to write whole buffer";
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return wrote_nothing;
    // After a short write only the bytes taken are dropped, so the next round resumes behind them.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace fd_write
