// Ride splitting: stops 1 .. n on a line carry integer labels; a traveller walks
// from stop s to stop t one stop at a time, and the walk is cut greedily into
// rides, each with a modulus k >= 2 that divides the label difference of every
// step it covers. A step whose labels differ by exactly 1 makes the walk
// impossible.
//
// Time: O(|t - s|) for the split, O(n) for the reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rides {

// Counts above this fail as a memory request before the labels are made.
inline constexpr uint32_t max_label_count = 1073741823;

// The labels of stops 1 .. n, stop i at element i - 1, zero-filled when made. The
// memory comes zeroed from the system, so that labels never read (input that ends
// early) cost address space but no pages.
class LabelList {
 public:
  LabelList() = default;
  // Throws std::bad_alloc when the memory cannot be had.
  explicit LabelList(size_t count);

  int32_t* begin() { return labels_.get(); }
  int32_t* end() { return labels_.get() + count_; }
  const int32_t* begin() const { return labels_.get(); }
  const int32_t* end() const { return labels_.get() + count_; }
  const int32_t* data() const { return labels_.get(); }
  size_t size() const { return count_; }

 private:
  struct Release {
    void operator()(int32_t* labels) const { std::free(labels); }
  };
  std::unique_ptr<int32_t[], Release> labels_;
  size_t count_ = 0;
};

// What the reading takes from the input: the labels and the two stops.
struct RideTest {
  LabelList labels;
  uint32_t s = 0;
  uint32_t t = 0;
};

// One ride of the walk. `from_pos` > `to_pos` when the walk goes towards lower stops.
struct Edge {
  uint32_t modulus;
  uint32_t from_pos;
  uint32_t to_pos;
};

// n, n labels, s and t as formatted extraction reads them; nothing is checked, and
// what fails to read stays 0. Once the input has ended or an extraction has
// failed, no more is read: every later extraction would fail and leave its target
// as it is. The characters come from the stream's buffer in blocks, or, when it
// is synchronised with stdio, from the C stream's buffer; only in the first case
// can characters after t be taken. `in` is left in the state that the
// extractions leave. A count above `max_label_count` throws std::bad_alloc.
RideTest read_test(std::istream& in);

// Euclid's algorithm; gcd(a, 0) = a and gcd(0, b) = b.
uint32_t gcd(uint32_t a, uint32_t b);

// The magnitude of the labels' difference taken modulo 2^32 as a signed value:
// their true distance whenever they differ by at most 2^31.
uint32_t label_distance(int32_t from, int32_t to);

// The rides from s to t in the order of the walk, or nothing when a step of the
// walk differs by exactly 1. For s = t there are no rides. A step that needs the
// label of a stop outside 1 .. n throws std::out_of_range.
std::optional<std::vector<Edge>> split_walk(std::span<const int32_t> labels, uint32_t s, uint32_t t);

// The Mersenne Twister mt19937 with its standard constants, on 32-bit words: the
// same seeding and outputs as std::mt19937, whose words are uint_fast32_t (64 bits
// on this platform), at less than half its cost per draw.
using CaseEngine = std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                                0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;

// The letter-case engine of the run: made at its first use, seeded from the low 32
// bits of the wall clock in nanoseconds, then kept.
CaseEngine& case_engine();

// The text with each character's case drawn from `rng`, one draw per character.
std::string shuffle_cases(std::string text, CaseEngine& rng);
// The same with the run's engine.
std::string shuffle_cases(std::string text);
// The cased text written to `cased` (room for text.size() characters), drawing
// from `rng` as `shuffle_cases` does; returns the end of what it wrote.
char* shuffle_cases_into(std::string_view text, char* cased, CaseEngine& rng);

// One draw of the case: the next output, drawn again while it is 4294967294 or
// 4294967295, divided by 2147483647: 1 for lower case, 0 for upper case.
template <class Engine>
uint32_t case_choice(Engine& rng) {
  uint32_t a = static_cast<uint32_t>(rng());
  while (a == 4294967294u || a == 4294967295u) a = static_cast<uint32_t>(rng());
  return a / 2147483647u;
}

// Writes "Tarno" in a drawn case, "-", the modulus and the two stops; no line end.
std::ostream& operator<<(std::ostream& out, Edge edge);

// The whole answer: nothing for s = t, "Impossible" in a drawn case without a line
// end, or one line per ride, each handed to the stream in one write.
void write_answer(std::ostream& out, const RideTest& test);

}  // namespace rides
