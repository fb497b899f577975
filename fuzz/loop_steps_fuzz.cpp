// Drives the loop text reading and the walk cost with the input as the program's
// standard input. Expected outcomes: a cost, -1, or a failed check among the ones
// that can fail (the input ends before "}", the count checks, a landing above every
// stop). The walk's own consistency checks never fail; one that does is a fault.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"

namespace {

const loop_steps::ReadingChecks reading_checks{
    {"fuzz", 1, "piece"}, {"fuzz", 2, "even"}, {"fuzz", 3, "two"}, {"fuzz", 4, "zero"}};
const loop_steps::WorkChecks work_checks{
    {"fuzz", 5, "cur != -1"}, {"fuzz", 6, "next.count(pos)"}, {"fuzz", 7, "to >= pos"}, {"fuzz", 8, "extra.count(to)"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const loop_steps::LoopTest test = loop_steps::read_loop_test(in, reading_checks);
    const int64_t cost = loop_steps::work(test.n, test.starts, test.targets, work_checks);
    if (cost < 2 && cost != -1) std::abort();
  } catch (const console_frame::CheckFailed& failed) {
    if (failed.site.line >= 6) std::abort();
  }
  return 0;
}
