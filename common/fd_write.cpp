#include "common/fd_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fd_write {

std::string os_error_description(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

int write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return -1;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace fd_write
