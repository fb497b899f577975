// The abnormal end shared by the console programs: a report on standard error, then
// the process ends at once with status 3, running no exit handler and writing
// nothing more on standard output.
#pragma once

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

}  // namespace abnormal_end
