/*
 * Runs small bodies through the generators' entry function, which gives each body an output buffer
 * and turns a failure into a stop report and status 101. Each body writes one line and then
 * returns or throws, and both standard streams are compared afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/failed_check.h"
#include "common/stop_report.h"
#include "endgame/generator_entry.h"
#include "endgame/test_file.h"

namespace {

using endgame::OutputCheck;

constexpr std::string_view source = "deep_positions";
constexpr stop_report::Site allocation_site{source, 486, 25};
constexpr auto output_sites = stop_report::sites<OutputCheck>({
    {OutputCheck::position_line, {source, 523, 37}},
    {OutputCheck::flush, {source, 528, 18}},
});

// Whatever ends the body, what it wrote into the buffer still reaches standard
// output, after the report.
TEST(GeneratorEntry, ReportsAndStillWritesWhatTheBufferHolds) {
  const struct {
    // The first case does nothing and stands for a normal end, with an empty report and status 0.
    void (*fail)();
    std::string report;
    int status;
  } cases[] = {
      {[] {}, "", 0},
      {[] { throw stop_report::AllocationFailed{8388608}; },
       "thread 'main' panicked at deep_positions:486:25:\nmemory allocation of 8388608 bytes failed\n", 101},
      {[] { throw std::bad_alloc(); },
       "thread 'main' panicked at deep_positions:486:25:\nmemory allocation failed\n", 101},
      {[] { failed_check::fail(OutputCheck::flush, "broken"); },
       "thread 'main' panicked at deep_positions:528:18:\nbroken\n", 101},
  };
  for (const auto& c : cases) {
    // Both captures must start before the entry runs, since the report and the buffered line are
    // written inside that call.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = endgame::run_generator(
        allocation_site,
        [&](output_buffer::OutputBuffer& out) {
          (void)out.write("4\n");
          c.fail();
          return 0;
        },
        output_sites);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "4\n");
    EXPECT_EQ(status, c.status);
  }
}

}  // namespace
