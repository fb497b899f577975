// The test of the arrangement solutions: the counts A, B and C of the three kinds.
#pragma once

#include <cstdint>
#include <istream>

namespace arrangements {

struct Counts {
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
};

// Reads A, B and C in this order by formatted extraction; a count that cannot be
// read stays 0.
inline Counts read_counts(std::istream& in) {
  Counts counts;
  in >> counts.a >> counts.b >> counts.c;
  return counts;
}

}  // namespace arrangements
