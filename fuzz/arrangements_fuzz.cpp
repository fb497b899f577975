// Drives the three arrangement counts with the counts read from the input as the
// programs read them, bounded to sums whose tables stay small.
//
// Expected outcomes: an answer; a memory request that fails for a sum below -1; an
// index outside the tables for negative counts in the segment passes. Anything
// else, and an accepted answer that differs from the reference, is a fault.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "arrangements/formula.h"
#include "arrangements/segments.h"

namespace {

constexpr int64_t largest_sum = 3000;

int32_t segments(int32_t a, int32_t b, int32_t c, arrangements::OddGapChoice choice) {
  try {
    return arrangements::count_by_segments(a, b, c, choice);
  } catch (const std::out_of_range&) {
    if (a >= 0 && b >= 0 && c >= 0) std::abort();
    return -1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int32_t a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  const int64_t sum = int64_t{a} + b + c;
  if (sum > largest_sum) return 0;
  if (sum < -1) {
    try {
      arrangements::count_by_formula(a, b, c);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    std::abort();
  }
  const int32_t reference = arrangements::count_by_formula(a, b, c);
  const int32_t accepted = segments(a, b, c, arrangements::OddGapChoice::counted);
  segments(a, b, c, arrangements::OddGapChoice::missing);
  const bool counts_non_negative = a >= 0 && b >= 0 && c >= 0;
  const bool empty_filling = b == 0 && c == 0 && (a == 0 || a == 1);
  if (counts_non_negative && !empty_filling && reference != accepted) std::abort();
  return 0;
}
