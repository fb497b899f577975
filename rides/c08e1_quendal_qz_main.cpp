// Reference solution of the ride-splitting problem: reads n, the n labels, s and t
// and writes the greedy split of the walk from s to t into rides, or "Impossible".
#include <iostream>

#include "common/abnormal_end.h"
#include "common/fd_write.h"
#include "rides/rides.h"

int main() {
  abnormal_end::install_unhandled_error_report();
  // A reader that goes away must show as a failed write, not end the process.
  fd_write::ignore_broken_pipe_signal();
  rides::write_answer(std::cout, rides::read_test(std::cin));
  std::cout.flush();
  return abnormal_end::status_after_answer(std::cout);
}
