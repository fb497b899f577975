/*
 * Checks the text of stop reports and the entry function that prints them. Sites are kept in one
 * table for each check enum; a failure carries its enum value, and the entry looks it up in the
 * tables it was given, prints the report to standard error and returns 101. Memory failures have
 * no enum value and use the separate allocation site.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "common/stop_report.h"

namespace {

enum class ReaderCheck { absent, parse_failed };
enum class StepCheck { length };

constexpr std::string_view source = "vostrel_brute_xq";
constexpr auto reader_sites = stop_report::sites<ReaderCheck>({
    {ReaderCheck::absent, {source, 12, 35}},
    {ReaderCheck::parse_failed, {source, 15, 7}},
});
// The fourth field is the text of the checked expression, which the reader sites leave out because
// their messages come with the failure.
constexpr auto step_sites = stop_report::sites<StepCheck>({{StepCheck::length, {source, 33, 3, "n <= 9"}}});
constexpr stop_report::Site allocation_site{source, 1, 1};

TEST(StopReport, NamesTheThreadTheLocationAndTheMessage) {
  EXPECT_EQ(stop_report::report_text(reader_sites.at(ReaderCheck::absent), stop_report::absent_value()),
            "thread 'main' panicked at vostrel_brute_xq:12:35:\n"
            "called `Option::unwrap()` on a `None` value\n");
  // With an empty message the report is built from the expression of the site.
  EXPECT_EQ(stop_report::report_text(step_sites.at(StepCheck::length), ""),
            "thread 'main' panicked at vostrel_brute_xq:33:3:\nassertion failed: n <= 9\n");
}

TEST(StopReport, MessagesByRole) {
  EXPECT_EQ(stop_report::index_out_of_range(9, 48), "index out of bounds: the len is 9 but the index is 48");
  EXPECT_EQ(stop_report::failed_result("invalid digit found in string"),
            "called `Result::unwrap()` on an `Err` value: invalid digit found in string");
  EXPECT_EQ(stop_report::assertion_failed("n <= 9"), "assertion failed: n <= 9");
  EXPECT_EQ(stop_report::values_not_different("255", "255"),
            "assertion `left != right` failed\n  left: 255\n right: 255");
  EXPECT_EQ(stop_report::allocation_failed(104857600), "memory allocation of 104857600 bytes failed");
}

// A failure unwinds to the entry, releasing what stands on the way, and reports
// with the site of its own table.
TEST(StopReport, EntryReportsEachFailureAtItsTablesSiteWithStatus101) {
  struct Case {
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*fail)();
    std::string report;
  };
  const Case cases[] = {
      {[] { failed_check::fail(ReaderCheck::parse_failed, "parse failed"); },
       "thread 'main' panicked at vostrel_brute_xq:15:7:\nparse failed\n"},
      {[] { failed_check::require(false, StepCheck::length); },
       "thread 'main' panicked at vostrel_brute_xq:33:3:\nassertion failed: n <= 9\n"},
      {[] { throw stop_report::AllocationFailed{64}; },
       "thread 'main' panicked at vostrel_brute_xq:1:1:\nmemory allocation of 64 bytes failed\n"},
      {[] { throw std::bad_alloc(); },
       "thread 'main' panicked at vostrel_brute_xq:1:1:\nmemory allocation failed\n"},
  };
  for (const Case& c : cases) {
    // Set by the guard's destructor, so it turns true only if the body's frame is left and its
    // locals are destroyed before run returns.
    bool released = false;
    testing::internal::CaptureStderr();
    const int status = stop_report::run(
        allocation_site,
        [&] {
          struct Guard {
            bool& flag;
            ~Guard() { flag = true; }
          } guard{released};
          // Throws in each of these cases, so the return below serves only to give the lambda its
          // int result.
          c.fail();
          return 0;
        },
        reader_sites, step_sites);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.report);
    EXPECT_EQ(status, 101);
    EXPECT_TRUE(released);
  }
  // Without a failure the entry hands back the body's own value, here 7 to tell it from both 0 and
  // 101.
  EXPECT_EQ(stop_report::run(
                allocation_site, [] { return 7; }, reader_sites),
            7);
}

}  // namespace
