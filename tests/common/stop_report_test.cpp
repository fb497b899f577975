#include <gtest/gtest.h>

#include "common/stop_report.h"

namespace {

TEST(StopReport, NamesTheThreadTheLocationAndTheMessage) {
  EXPECT_EQ(stop_report::report_text({"vostrel_brute_xq", 12, 35}, stop_report::absent_value()),
            "thread 'main' panicked at vostrel_brute_xq:12:35:\n"
            "called `Option::unwrap()` on a `None` value\n");
}

TEST(StopReport, MessagesByRole) {
  EXPECT_EQ(stop_report::index_out_of_range(9, 48), "index out of bounds: the len is 9 but the index is 48");
  EXPECT_EQ(stop_report::failed_result("invalid digit found in string"),
            "called `Result::unwrap()` on an `Err` value: invalid digit found in string");
  EXPECT_EQ(stop_report::assertion_failed("n <= 9"), "assertion failed: n <= 9");
  EXPECT_EQ(stop_report::values_not_different("255", "255"),
            "assertion `left != right` failed\n  left: 255\n right: 255");
}

TEST(StopReport, StopUnwindsToTheEntryWithStatus101) {
  bool released = false;
  const int status = stop_report::run_stoppable([&] {
    struct Guard {
      bool& flag;
      ~Guard() { flag = true; }
    } guard{released};
    stop_report::check_index(4, 4, {"test", 1, 2});
    return 0;
  });
  EXPECT_EQ(status, 101);
  EXPECT_TRUE(released);
  EXPECT_EQ(stop_report::run_stoppable([] { return 7; }), 7);
}

}  // namespace
