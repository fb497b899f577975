// Drives the display token reading and both count-down searches with the input as
// the programs' standard input. Expected outcomes: failed token checks, the `re`
// variant's units check, and answers of 0 or 1 on which the two variants agree
// wherever neither fault applies.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "seven_segment/display.h"

namespace {

using seven_segment::SearchCheck;
using seven_segment::TokenCheck;
using seven_segment::Variant;

constexpr int failed = -1;

int search(const seven_segment::Masks& masks, Variant variant) {
  try {
    return seven_segment::good_check(masks, seven_segment::base_masks, variant);
  } catch (const failed_check::Failure<SearchCheck>& check) {
    if (variant != Variant::re || check.id != SearchCheck::units) std::abort();
    return failed;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  seven_segment::Masks masks;
  try {
    masks = seven_segment::read_masks(in);
  } catch (const failed_check::Failure<TokenCheck>&) {
    return 0;
  }
  const int wa = search(masks, Variant::wa);
  const int re = search(masks, Variant::re);
  if (wa != 0 && wa != 1) std::abort();
  // The one pair on which the dark-units reading of `wa` answers differently.
  const bool wa_fault = masks[0] == 0b1111011 && masks[1] == 0;
  if (re != failed && !wa_fault && wa != re) std::abort();
  return 0;
}
