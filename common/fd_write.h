// Writing a whole text to a file descriptor, retrying after interruptions.
#pragma once

#include <string>
#include <string_view>

namespace fd_write {

// The system's text for an error number, with the number: for instance
// "Broken pipe (os error 32)".
std::string os_error_description(int code);

// Writes all of `text` to `fd`. Returns 0 on success, else the system's error
// number, or -1 when the descriptor took no byte.
int write_all(int fd, std::string_view text);

}  // namespace fd_write
