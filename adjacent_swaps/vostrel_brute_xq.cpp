// Exhaustive solution of the adjacent-swap problem for strings of at most 9
// digits: T tests of a digit string s and a budget k, each answered with the
// smallest string within k adjacent swaps of s.
#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/swap_frame.h"

namespace {

constexpr std::string_view source = "vostrel_brute_xq";
constexpr adjacent_swaps::FrameLocations frame_locations{
    .line_read = {source, 70, 7},
    .number = {.absent = {source, 12, 35}, .parse_failed = {source, 15, 7}},
    .absent_string = {source, 83, 8},
};
constexpr auto search_sites =
    stop_report::sites<breadth_first::SearchCheck>({{breadth_first::SearchCheck::length, {source, 33, 3, "n <= 9"}}});

}  // namespace

int main() {
  // Until the frame takes the site tables, a failed check of the step is reported
  // here and stops the frame as its own stops do.
  return adjacent_swaps::main(frame_locations, [](const std::vector<uint8_t>& digits, int64_t k) {
    try {
      return breadth_first::smallest_reachable(digits, k);
    } catch (const failed_check::Failure<breadth_first::SearchCheck>& failure) {
      stop_report::report(search_sites.at(failure.id), failure.detail);
      throw stop_report::Stopped{};
    }
  });
}
