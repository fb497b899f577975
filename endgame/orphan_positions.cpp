// Test generator of the endgame problem: `orphan_positions` writes every valid,
// non-terminal position that no legal move leads to, in a fixed shuffled order,
// and reports their number on standard error first.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/failed_check.h"
#include "common/fd_write.h"
#include "common/output_buffer.h"
#include "common/stop_report.h"
#include "endgame/generator_entry.h"
#include "endgame/orphans.h"
#include "endgame/shuffle.h"
#include "endgame/test_file.h"

namespace {

using endgame::OutputCheck;

constexpr std::string_view source = "orphan_positions";
constexpr std::string_view count_tag = "[orphan_positions:494] q.len() = ";
constexpr std::string_view stderr_failure = "failed printing to stderr: ";

// The count line could not be written to standard error.
enum class CountCheck { printed };

// The collection, where the list of chosen positions grows.
constexpr stop_report::Site allocation_site{source, 493, 13};

constexpr auto count_sites = stop_report::sites<CountCheck>({{CountCheck::printed, {source, 494, 5}}});

constexpr auto output_sites = stop_report::sites<OutputCheck>({
    {OutputCheck::position_line, {source, 502, 37}},
    {OutputCheck::flush, {source, 507, 18}},
});

// Standard error is not buffered: the line goes to the descriptor at once.
void report_count(size_t count) {
  const int error = fd_write::write_all(STDERR_FILENO, std::string(count_tag) + std::to_string(count) + "\n");
  if (error != 0)
    failed_check::fail(CountCheck::printed,
                       std::string(stderr_failure) + fd_write::os_error_description(error));
}

int generate(output_buffer::OutputBuffer& out) {
  std::vector<uint64_t> q = endgame::collect_orphans();
  endgame::shuffle(q);
  report_count(q.size());
  endgame::write_test_file(out, q);
  return 0;
}

}  // namespace

int main() {
  fd_write::ignore_broken_pipe_signal();
  return endgame::run_generator(allocation_site, generate, count_sites, output_sites);
}
