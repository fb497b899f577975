/*
 * Words the messages of a stopping program and writes them to standard error. The message builders
 * only return strings; `report` joins one with its site through `report_text`, writes it in one go
 * and hands back the exit status.
 */
#include "common/stop_report.h"

#include <unistd.h>

#include "common/fd_write.h"

namespace stop_report {

std::string report_text(const Site& site, std::string_view detail) {
  std::string text = "thread 'main' panicked at ";
  text += site.source;
  text += ':' + std::to_string(site.line) + ':' + std::to_string(site.column) + ":\n";
  // An empty detail selects the site's expression, so a site declared without an expression needs
  // a failure that carries a detail; otherwise nothing follows "assertion failed: ".
  text += detail.empty() ? assertion_failed(site.expression) : std::string(detail);
  text += '\n';
  return text;
}

int report(const Site& site, std::string_view detail) {
  (void)fd_write::write_all(STDERR_FILENO, report_text(site, detail));
  return stop_status;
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
  // The uneven indents, two blanks before "left" and one before "right", line up the two colons.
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

std::string allocation_failed(size_t bytes) {
  return "memory allocation of " + std::to_string(bytes) + " bytes failed";
}

std::string allocation_failed() { return "memory allocation failed"; }

}  // namespace stop_report
