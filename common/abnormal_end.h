// The abnormal end shared by the console programs: a report on standard error, then
// the process ends at once with status 3, running no exit handler and writing
// nothing more on standard output.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace abnormal_end {

inline constexpr int status = 3;

// Writes `report` to standard error (a failure to write is ignored), then ends the
// process with `status`.
[[noreturn]] void end_with_report(std::string_view report);

// Makes an exception that nothing catches (a memory request that cannot be met, a
// key or index outside its table) end the process through `end_with_report`,
// naming the kind of the error and its description.
void install_unhandled_error_report();

// The report for an unhandled error of kind `kind` with description `what`.
std::string unhandled_error_report(std::string_view kind, std::string_view what);

// What a console program writes to standard error when its answer could not be
// written; it then ends with `lost_answer_status` rather than report success.
inline constexpr std::string_view lost_answer_message =
    "error: the answer could not be written to standard output\n";
inline constexpr int lost_answer_status = 1;

// The exit status once the answer has been written to `out`: 0, or
// `lost_answer_status` after the message when `out` has failed.
int status_after_answer(std::ostream& out);

}  // namespace abnormal_end
