/*
 * Turns an uncaught exception, or a bare call of terminate, into a text on standard error and an
 * immediate exit. The installed terminate handler builds the report from the current exception and
 * passes it to the function that ends the process. Reports go straight to the descriptor, as _exit
 * flushes no stream buffers.
 */
#include "common/abnormal_end.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "common/fd_write.h"

namespace abnormal_end {
namespace {

std::string demangled(const char* name) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence free as the deleter; a name it rejects is
  // reported unchanged.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

[[noreturn]] void report_unhandled_error() {
  std::string report;
  if (const std::exception_ptr error = std::current_exception()) {
    try {
      // Rethrowing gives access to the object behind the pointer, and typeid then names its
      // dynamic type.
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      report = unhandled_error_report(demangled(typeid(e).name()), e.what());
    } catch (...) {
      report = unhandled_error_report("unknown exception", "");
    }
  } else {
    report = "terminate called without an active exception\n";
  }
  end_with_report(report);
}

}  // namespace

void end_with_report(std::string_view report) {
  (void)fd_write::write_all(STDERR_FILENO, report);
  ::_exit(status);
}

std::string unhandled_error_report(std::string_view kind, std::string_view what) {
  std::string report = "terminate called after throwing an instance of '";
  report += kind;
  report += "'\n  what():  ";
  report += what;
  report += '\n';
  return report;
}

int status_after_answer(std::ostream& out) {
  // Tests only failures the stream has already recorded, so flush the answer first.
  if (out) return 0;
  (void)fd_write::write_all(STDERR_FILENO, lost_answer_message);
  return lost_answer_status;
}

void install_unhandled_error_report() { std::set_terminate(report_unhandled_error); }

}  // namespace abnormal_end
