// Drives the ride reading and the greedy split with the input as the program's
// standard input, label counts bounded so that the list stays small. Expected
// outcomes: rides, "Impossible", or a walk that needs a stop without a label.
// The rides must chain from s to t with moduli of at least 2 dividing every step.
// The integer reader must extract what the standard stream extracts from the same
// input, from stream blocks small and large and from a C stream.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "rides/rides.h"
#include "tests/rides/extraction_reference.h"

namespace {

constexpr uint32_t largest_count = 100000;

void check_rides(std::span<const int32_t> labels, uint32_t s, uint32_t t,
                 const std::vector<rides::Edge>& edges) {
  uint32_t from = s;
  for (const rides::Edge& edge : edges) {
    if (edge.modulus < 2 || edge.from_pos != from) std::abort();
    for (uint32_t stop = edge.from_pos; stop != edge.to_pos; stop = stop < t ? stop + 1 : stop - 1) {
      const uint32_t next = stop < t ? stop + 1 : stop - 1;
      if (rides::label_distance(labels[stop - 1], labels[next - 1]) % edge.modulus != 0) std::abort();
    }
    from = edge.to_pos;
  }
  if (s != t && from != t) std::abort();
}

void check_extraction(const std::string& text, size_t small_block) {
  for (const char* kinds : {"iiiiiiiiiiii", "uiuiuiuiuiui"}) {
    const extraction_reference::Outcome expected = extraction_reference::by_stream(text, kinds);
    for (const size_t block_size : {small_block, rides::StreamBlocks::default_block_size}) {
      if (extraction_reference::by_stream_blocks(text, kinds, block_size) != expected) std::abort();
    }
    if (extraction_reference::by_stdio(text, kinds) != expected) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  check_extraction(text, size == 0 ? 1 : 1 + data[0] % 8);
  std::istringstream peek(text);
  uint32_t count = 0;
  peek >> count;
  if (count > largest_count) return 0;

  std::istringstream in(text);
  const rides::RideTest test = rides::read_test(in);
  try {
    const auto edges = rides::split_walk(test.labels, test.s, test.t);
    if (edges) check_rides(test.labels, test.s, test.t, *edges);
  } catch (const std::out_of_range&) {
    if (test.s == test.t) std::abort();
  }
  return 0;
}
