// The stop of the token-stream solutions and the endgame generators: a two-line
// report on standard error that names the main thread, the source location and
// the message, then exit status 101.
//
// `stop` writes the report and throws `Stopped`; the program's entry catches it
// with `run_stoppable`, so that the objects on the way (the output buffer above
// all) are released on the way out and write what they still hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stop_report {

inline constexpr int stop_status = 101;

// A place in a program's source: the source name, line and column.
struct Location {
  std::string_view source;
  uint32_t line;
  uint32_t column;
};

// Thrown by `stop` once the report is written.
struct Stopped {};

// The report's two lines, each ended by a line feed.
std::string report_text(const Location& where, std::string_view message);

// Writes the report to standard error (a failure to write is ignored) and throws
// `Stopped`.
[[noreturn]] void stop(const Location& where, std::string_view message);

// Messages by role.
std::string absent_value();
std::string failed_result(std::string_view error);
std::string index_out_of_range(size_t length, size_t index);
std::string values_not_different(std::string_view left, std::string_view right);
std::string assertion_failed(std::string_view expression);

// Stops with the index message unless index < length.
inline void check_index(size_t index, size_t length, const Location& where) {
  if (index >= length) stop(where, index_out_of_range(length, index));
}

// Stops with "assertion failed: <expression>" unless `holds`.
inline void check(bool holds, std::string_view expression, const Location& where) {
  if (!holds) stop(where, assertion_failed(expression));
}

// Runs `body`, which returns the exit status; a stop inside it gives `stop_status`.
template <class Body>
int run_stoppable(Body&& body) {
  try {
    return body();
  } catch (const Stopped&) {
    return stop_status;
  }
}

}  // namespace stop_report
