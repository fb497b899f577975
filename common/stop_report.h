// The stop of the token-stream solutions and the endgame generators: a two-line
// report on standard error that names the main thread, the source location and
// the message, then exit status 101.
//
// A failed check throws a `failed_check::Failure`; the program's entry `run`
// catches it, writes the report with the site its table gives and returns
// `stop_status`. Objects that the entry's caller holds (the output buffer above
// all) are released after the report and write what they still hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "common/failed_check.h"

namespace stop_report {

inline constexpr int stop_status = 101;

// Where a check of a program is reported; `expression` is set for the checks
// whose message is "assertion failed: <expression>".
struct Site {
  std::string_view source;
  uint32_t line;
  uint32_t column;
  std::string_view expression = {};
};

// The report sites of a program's checks of enum `Id`, written
// `stop_report::sites<Id>({{Id::a, {source, line, column}}, ...})`.
template <class Id, size_t N>
constexpr auto sites(const failed_check::Row<Id, Site> (&rows)[N]) {
  return failed_check::site_table<Site>(rows);
}

// Thrown where a memory request of a known size cannot be met.
struct AllocationFailed {
  size_t bytes;
};

// The report of a failed check at `site`, two lines each ended by a line feed: the
// thread and the site, then the message: `detail`, or "assertion failed:
// <expression>" when `detail` is empty.
std::string report_text(const Site& site, std::string_view detail);

// Writes the report to standard error (a failure to write is ignored) and returns
// `stop_status`.
int report(const Site& site, std::string_view detail);

// Messages by role.
std::string absent_value();
std::string failed_result(std::string_view error);
std::string index_out_of_range(size_t length, size_t index);
std::string values_not_different(std::string_view left, std::string_view right);
std::string assertion_failed(std::string_view expression);
// "memory allocation of <bytes> bytes failed", or without the size when it is not known.
std::string allocation_failed(size_t bytes);
std::string allocation_failed();

// The program entry of the stop family: runs `body`, which returns the exit status.
// A failed check of one of the `site_tables`' enums is reported at the site its
// table gives, and a memory request that cannot be met at `allocation_site`; both
// give `stop_status`.
template <class Body, class... SiteTables>
int run(const Site& allocation_site, const Body& body, const SiteTables&... site_tables) {
  try {
    return failed_check::run_reporting(body, report, site_tables...);
  } catch (const AllocationFailed& failed) {
    return report(allocation_site, allocation_failed(failed.bytes));
  } catch (const std::bad_alloc&) {
    return report(allocation_site, allocation_failed());
  }
}

}  // namespace stop_report
