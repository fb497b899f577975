#include "common/console_frame.h"

#include <unistd.h>

#include <array>
#include <iostream>

#include "common/abnormal_end.h"
#include "common/fd_write.h"

namespace console_frame {
namespace {

constexpr size_t max_path_characters = 259;

// Cuts `path` after `max_path_characters` characters, counting a UTF-8 sequence as
// one character so that no sequence is split.
std::string cut_path(std::string path) {
  size_t characters = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(path[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    if (characters == max_path_characters) {
      path.resize(i);
      break;
    }
    ++characters;
  }
  return path;
}

}  // namespace

std::string executable_path() {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return "<unknown>";
  return cut_path(std::string(buffer.data(), static_cast<size_t>(length)));
}

std::string assertion_text(const CheckSite& site, std::string_view program) {
  std::string text = "Assertion failed!\n\nProgram: ";
  text += program;
  text += "\nFile: ";
  text += site.file;
  text += ", Line ";
  text += std::to_string(site.line);
  text += "\n\nExpression: ";
  text += site.expression;
  text += '\n';
  return text;
}

void assertion_report(const CheckSite& site) {
  abnormal_end::end_with_report(assertion_text(site, executable_path()));
}

void solve(std::istream& in, std::ostream& out, SolveTest solve_test) { solve_test(in, out); }

namespace internal {

int run(SolveTest solve_test) {
  abnormal_end::install_unhandled_error_report();
  // A reader that goes away must show as a failed write, not end the process.
  fd_write::ignore_broken_pipe_signal();
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.setf(std::ios_base::fixed, std::ios_base::floatfield);
  solve(std::cin, std::cout, solve_test);
  return abnormal_end::status_after_answer(std::cout);
}

}  // namespace internal

}  // namespace console_frame
