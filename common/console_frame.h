// The entry shared by the console solutions that read one test from standard input
// and write one answer line: stream set-up, one call of the program's own
// `solve_test`, and the check-failure report through which their checks end them.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "common/failed_check.h"

namespace console_frame {

// One check of a program: where it stands in the program's source and the text of
// its expression. These are constants of each program.
struct CheckSite {
  std::string_view file;
  unsigned line;
  std::string_view expression;
};

// The report of a failed check, with `program` as the executable's path:
// "Assertion failed!", an empty line, the Program, File and Line fields, an empty
// line and the expression, then a line feed.
std::string assertion_text(const CheckSite& site, std::string_view program);

// The running executable's full path, cut to its first 259 characters, or
// "<unknown>" when the system cannot tell it.
std::string executable_path();

// Writes the check-failure report to standard error and ends the process with
// status 3; nothing else of the program runs.
[[noreturn]] void assertion_report(const CheckSite& site);

// The report sites of a program's checks of enum `Id`, written
// `console_frame::sites<Id>({{Id::a, {file, line, expression}}, ...})`.
template <class Id, size_t N>
constexpr auto sites(const failed_check::Row<Id, CheckSite> (&rows)[N]) {
  return failed_check::site_table<CheckSite>(rows);
}

// Writes the answer, then the line end with a flush: the one line a solution writes,
// at the very end of its `solve_test`.
template <class Answer>
void write_answer_line(std::ostream& out, const Answer& answer) {
  out << answer << std::endl;
}

using SolveTest = void (*)(std::istream& in, std::ostream& out);

// Calls `solve_test` exactly once with the two streams.
void solve(std::istream& in, std::ostream& out, SolveTest solve_test);

namespace internal {
int run(SolveTest solve_test);
}  // namespace internal

// The program entry: standard streams unsynchronised, input untied, fixed notation,
// one test solved. A failed check of one of the `site_tables`' enums ends the
// process through `assertion_report` with the site its table gives. Returns the
// exit status: 0, or 1 with a message on standard error when the answer could not
// be written.
template <class... SiteTables>
int main(SolveTest solve_test, const SiteTables&... site_tables) {
  return failed_check::run_reporting(
      [&] { return internal::run(solve_test); },
      [](const CheckSite& site, const std::string&) -> int { assertion_report(site); }, site_tables...);
}

}  // namespace console_frame
