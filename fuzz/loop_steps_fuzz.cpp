// Drives the loop text reading and the walk cost with the input as the program's
// standard input. Expected outcomes: a cost, -1, or a failed check among the ones
// that can fail (the input ends before "}", the count checks, a landing above every
// stop). The walk's own consistency checks never fail; one that does is a fault.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/failed_check.h"
#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const loop_steps::LoopTest test = loop_steps::read_loop_test(in);
    const int64_t cost = loop_steps::work(test.n, test.starts, test.targets);
    if (cost < 2 && cost != -1) std::abort();
  } catch (const failed_check::Failure<loop_steps::TextCheck>&) {
    // Every reading check can fail on some input.
  } catch (const failed_check::Failure<loop_steps::WorkCheck>& failed) {
    if (failed.id != loop_steps::WorkCheck::landing_has_stop) std::abort();
  }
  return 0;
}
