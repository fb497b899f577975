// Solution of the brace-set problem: for each line up to the first empty one, the
// index of the triangular number nearest to the set's element count.
#include <unistd.h>

#include <iostream>

#include "common/output_buffer.h"
#include "common/fd_write.h"
#include "triangular/triangular.h"

namespace {

constexpr size_t output_capacity = 8192;

}  // namespace

int main() {
  // A reader that goes away must show as a failed write, not end the process.
  fd_write::ignore_broken_pipe_signal();
  output_buffer::OutputBuffer out(output_capacity, STDOUT_FILENO);
  return triangular::answer_sets(STDIN_FILENO, out, std::cerr);
}
