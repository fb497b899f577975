// Checks that leave `solve_test` by an exception instead of ending the process on
// the spot, so that the pieces behind `solve_test` can also run in-process (tests,
// a fuzz target) and tell which check failed. The program's entry turns the
// failure into the console frame's check-failure report; nothing has been written
// on standard output by then, so the run ends exactly as an immediate end would.
//
// Used by the loop and the display programs alike; it belongs next to the console
// frame.
#pragma once

#include <utility>

#include "common/console_frame.h"

namespace checked {

// Thrown by `check`: the check that failed.
struct CheckFailed {
  console_frame::CheckSite site;
};

inline void check(bool holds, const console_frame::CheckSite& site) {
  if (!holds) throw CheckFailed{site};
}

// Runs `body`; a failed check ends the process through the check-failure report.
template <class Body>
void report_failed_checks(Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const CheckFailed& failed) {
    console_frame::assertion_report(failed.site);
  }
}

}  // namespace checked
