// Solution of the brace-set problem: for each line up to the first empty one, the
// index of the triangular number nearest to the set's element count.
#include <unistd.h>

#include <iostream>

#include "common/fd_write.h"
#include "common/line_reader.h"
#include "triangular/triangular.h"

int main() {
  // A reader that goes away must show as a failed write, not end the process.
  fd_write::ignore_broken_pipe_signal();
  return triangular::answer_sets(line_reader::descriptor_source(STDIN_FILENO), STDOUT_FILENO, std::cerr);
}
