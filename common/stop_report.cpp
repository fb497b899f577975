#include "common/stop_report.h"

#include "common/fd_write.h"

#include <unistd.h>


namespace stop_report {
std::string report_text(const Location& where, std::string_view message) {
  std::string text = "thread 'main' panicked at ";
  text += where.source;
  text += ':' + std::to_string(where.line) + ':' + std::to_string(where.column) + ":\n";
  text += message;
  text += '\n';
  return text;
}

void stop(const Location& where, std::string_view message) {
#ifdef PROBLEM_SET_FUZZING
  // Fuzzing runs millions of inputs; the report would only flood the log.
  (void)where;
  (void)message;
#else
  (void)fd_write::write_all(STDERR_FILENO, report_text(where, message));
#endif
  throw Stopped{};
}

std::string absent_value() { return "called `Option::unwrap()` on a `None` value"; }

std::string failed_result(std::string_view error) {
  std::string text = "called `Result::unwrap()` on an `Err` value: ";
  text += error;
  return text;
}

std::string index_out_of_range(size_t length, size_t index) {
  return "index out of bounds: the len is " + std::to_string(length) + " but the index is " +
         std::to_string(index);
}

std::string values_not_different(std::string_view left, std::string_view right) {
  std::string text = "assertion `left != right` failed\n  left: ";
  text += left;
  text += "\n right: ";
  text += right;
  return text;
}

std::string assertion_failed(std::string_view expression) {
  std::string text = "assertion failed: ";
  text += expression;
  return text;
}

}  // namespace stop_report
