// Writing a whole text to a file descriptor, retrying after interruptions.
#pragma once

#include <string>
#include <string_view>

namespace fd_write {

// Makes a write to a pipe whose reader has gone fail with EPIPE instead of ending
// the process by a signal.
void ignore_broken_pipe_signal();

// The error of a write that the descriptor took no byte of.
inline constexpr int wrote_nothing = -1;

// The system's text for an error number, with the number: for instance
// "Broken pipe (os error 32)"; for `wrote_nothing`, "failed to write whole buffer".
std::string os_error_description(int code);

// Writes all of `text` to `fd`. Returns 0 on success, else the system's error
// number or `wrote_nothing`.
int write_all(int fd, std::string_view text);

}  // namespace fd_write
