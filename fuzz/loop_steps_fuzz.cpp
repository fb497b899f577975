// Drives the loop text reading and the walk cost with the input as the program's
// standard input, and compares both with the plain reading and walk they replaced:
// the same numbers or the same failed reading check, the same rest of the stream
// left unread, the same cost or the same failed walk check. Expected outcomes: a
// cost, -1, or a failed check among the ones that can fail (the input ends before
// "}", the count checks, a landing above every stop). The walk's own consistency
// checks never fail; one that does is a fault.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "common/failed_check.h"
#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"
#include "tests/loop_steps/plain_loop_steps.h"

namespace {

using loop_steps::LoopTest;
using loop_steps::TextCheck;
using loop_steps::WorkCheck;

template <class Read>
std::optional<LoopTest> read(Read read_loop_test, std::istream& in, std::optional<TextCheck>& failed) {
  try {
    return read_loop_test(in);
  } catch (const failed_check::Failure<TextCheck>& failure) {
    failed = failure.id;
    return std::nullopt;
  }
}

template <class Work>
int64_t walk(Work work, const LoopTest& test) {
  try {
    return work(test.n, test.starts, test.targets);
  } catch (const failed_check::Failure<WorkCheck>& failure) {
    if (failure.id != WorkCheck::landing_has_stop) std::abort();
    return -2;  // no cost is below -1
  }
}

std::string rest_of(std::istream& in) {
  in.clear();
  std::string rest;
  for (char c; in.get(c);) rest += c;
  return rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::istringstream plain_in(text);
  std::optional<TextCheck> failed;
  std::optional<TextCheck> plain_failed;
  const std::optional<LoopTest> test = read(loop_steps::read_loop_test, in, failed);
  const std::optional<LoopTest> plain_test = read(loop_steps::plain::read_loop_test, plain_in, plain_failed);
  if (failed != plain_failed || rest_of(in) != rest_of(plain_in)) std::abort();
  if (!test) return 0;
  if (test->n != plain_test->n || test->starts != plain_test->starts ||
      test->targets != plain_test->targets) {
    std::abort();
  }
  const int64_t cost = walk(loop_steps::work, *test);
  if (cost != walk(loop_steps::plain::work, *test)) std::abort();
  if (cost < 2 && cost != -1 && cost != -2) std::abort();
  return 0;
}
