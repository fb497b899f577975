// Greedy solution of the adjacent-swap problem for strings of any length, with
// per-digit occurrence counters only 16 bits wide (a faulty variant: see greedy.h).
#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/swap_frame.h"

namespace {

constexpr std::string_view source = "vostrel_u16_overflow_xq";
constexpr adjacent_swaps::FrameLocations frame_locations{
    .line_read = {source, 107, 7},
    .number = {.absent = {source, 11, 35}, .parse_failed = {source, 14, 7}},
    .absent_string = {source, 120, 8},
};
constexpr greedy::Checks checks{
    .digit_index = {source, 64, 8},
    .unplaced_search = {source, 73, 48},
    .unplaced_i = {source, 74, 5},
    .j_from_i = {source, 78, 7},
    .j_below_n = {source, 79, 7},
    .distance_between = {source, 82, 7},
    .digit_up_to_cur = {source, 87, 9},
    .no_digit_chosen = {source, 93, 8},
};

}  // namespace

int main() {
  return adjacent_swaps::main(frame_locations, [](const std::vector<uint8_t>& s, int64_t k) {
    return greedy::smallest_reachable(s, k, checks);
  });
}
