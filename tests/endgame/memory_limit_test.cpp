// The generators under a limit on their address space: a memory request that
// cannot be met ends the run with the stop report that names its size, status
// 101 and never a signal. The limits are those of the child process; builds with
// AddressSanitizer cannot start under one and skip.
#include <gtest/gtest.h>

#include <string>

#include "tests/harness/run_program.h"

namespace {

const std::string deep_positions = PROGRAM_PATH_DEEP_POSITIONS;
const std::string orphan_positions = PROGRAM_PATH_ORPHAN_POSITIONS;

constexpr size_t kib = 1024;
constexpr size_t mib = 1024 * kib;

// The report of a failed request at the collection's site, with its size.
bool is_allocation_report(const std::string& err) {
  const std::string head = "thread 'main' panicked at orphan_positions:493:13:\nmemory allocation of ";
  const std::string tail = " bytes failed\n";
  if (err.size() <= head.size() + tail.size() || err.rfind(head, 0) != 0) return false;
  if (err.compare(err.size() - tail.size(), tail.size(), tail) != 0) return false;
  const std::string size = err.substr(head.size(), err.size() - head.size() - tail.size());
  return size.front() != '0' && size.find_first_not_of("0123456789") == std::string::npos;
}

harness::RunResult run_limited(const std::string& program, std::vector<std::string> args, size_t limit) {
  harness::RunOptions options;
  options.args = std::move(args);
  options.address_space_limit = limit;
  options.output_limit = 64;
  return harness::run(program, options);
}

// The tables of the build do not fit: the report names the build's site and the
// size of the table that could not be had.
TEST(MemoryLimit, DeepPositionsReportsTheFailedTableAllocation) {
  if (harness::programs_sanitized)
    GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
  const harness::RunResult r = run_limited(deep_positions, {"77", "8"}, 16 * mib);
  EXPECT_TRUE(r.exited()) << harness::describe(r);
  EXPECT_EQ(r.exit_status, 101) << harness::describe(r);
  EXPECT_EQ(r.err,
            "thread 'main' panicked at deep_positions:486:25:\nmemory allocation of 8388608 bytes failed\n");
  EXPECT_EQ(r.out, "");
}

// `orphan_positions` needs little beyond its libraries: limits rising from where
// the loader fails to where the run completes pass through those where the list
// of chosen positions cannot grow. Below the few kilobytes of heap that the C++
// runtime needs before it can throw at all, nothing can be reported; those runs,
// like the loader's, are not the program's and are passed over.
TEST(MemoryLimit, OrphanPositionsReportsOrCompletesUnderEveryLimit) {
  if (harness::programs_sanitized)
    GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
  size_t reported = 0;
  for (size_t limit = 2 * mib; limit <= 16 * mib; limit += 64 * kib) {
    const harness::RunResult r = run_limited(orphan_positions, {}, limit);
    if (r.exit_status == 127 && r.err.find("error while loading shared libraries") != std::string::npos)
      continue;
    if (r.err == "terminate called without an active exception\n") continue;
    ASSERT_TRUE(r.exited()) << limit << " " << harness::describe(r);
    if (r.exit_status == 0) {
      EXPECT_EQ(r.err, "[orphan_positions:494] q.len() = 14264\n");
      EXPECT_EQ(r.out_size, 798790u);
      break;
    }
    EXPECT_EQ(r.exit_status, 101) << limit << " " << harness::describe(r);
    EXPECT_TRUE(is_allocation_report(r.err)) << limit << " " << r.err;
    EXPECT_EQ(r.out_size, 0u);
    ++reported;
  }
  EXPECT_GT(reported, 0u);
}

}  // namespace
