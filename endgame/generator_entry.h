// The entry of both generators: the output buffer on standard output, then the
// program's body with it. A failed check of one of the site tables' enums, or a
// memory request that cannot be met (the buffer's own too), ends the run with the
// stop report and `stop_report::stop_status`; what the buffer holds is written
// after the report. Time: that of the body.
#pragma once

#include <unistd.h>

#include "common/output_buffer.h"
#include "common/stop_report.h"
#include "endgame/test_file.h"

namespace endgame {

template <class Body, class... SiteTables>
int run_generator(const stop_report::Site& allocation_site, const Body& body,
                  const SiteTables&... site_tables) {
  return stop_report::run(allocation_site, [&] {
    // Made outside the body's run, so that it is released after the report.
    output_buffer::OutputBuffer out(output_capacity, STDOUT_FILENO);
    return stop_report::run(
        allocation_site, [&] { return body(out); }, site_tables...);
  });
}

}  // namespace endgame
