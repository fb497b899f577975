// Test generator of the endgame problem: `orphan_positions` writes every valid,
// non-terminal position that no legal move leads to, in a fixed shuffled order,
// and reports their number on standard error first.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/output_buffer.h"
#include "common/fd_write.h"
#include "common/stop_report.h"
#include "endgame/orphans.h"
#include "endgame/shuffle.h"
#include "endgame/test_file.h"

namespace {

constexpr std::string_view source = "orphan_positions";
constexpr std::string_view count_tag = "[orphan_positions:494] q.len() = ";
constexpr std::string_view stderr_failure = "failed printing to stderr: ";
constexpr stop_report::Location count_line_site{source, 494, 5};

constexpr endgame::OutputSites output_sites{
    .position_line = {source, 502, 37},
    .flush = {source, 507, 18},
};

// Standard error is not buffered: the line goes to the descriptor at once.
void report_count(size_t count) {
  const int error = fd_write::write_all(STDERR_FILENO, std::string(count_tag) + std::to_string(count) + "\n");
  if (error != 0) {
    stop_report::stop(count_line_site, std::string(stderr_failure) + fd_write::os_error_description(error));
  }
}

int run() {
  output_buffer::OutputBuffer out(endgame::output_capacity, STDOUT_FILENO);
  std::vector<uint64_t> q = endgame::collect_orphans();
  endgame::shuffle(q);
  report_count(q.size());
  endgame::write_test_file(out, q, output_sites);
  return 0;
}

}  // namespace

int main() {
  fd_write::ignore_broken_pipe_signal();
  return stop_report::run_stoppable(run);
}
