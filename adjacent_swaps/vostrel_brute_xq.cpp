// Exhaustive solution of the adjacent-swap problem for strings of at most 9
// digits: T tests of a digit string s and a budget k, each answered with the
// smallest string within k adjacent swaps of s.
#include <string>

#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/swap_frame.h"

namespace {

using adjacent_swaps::FrameCheck;
using adjacent_swaps::ReaderCheck;
using adjacent_swaps::TokenCheck;

constexpr std::string_view source = "vostrel_brute_xq";

// A memory request can fail anywhere; it is reported at the program's first line.
constexpr stop_report::Site allocation_site{source, 1, 1};
constexpr auto reader_sites = stop_report::sites<ReaderCheck>({{ReaderCheck::line_read, {source, 70, 7}}});
constexpr auto token_sites = stop_report::sites<TokenCheck>({
    {TokenCheck::absent, {source, 12, 35}},
    {TokenCheck::parse_failed, {source, 15, 7}},
});
constexpr auto frame_sites = stop_report::sites<FrameCheck>({{FrameCheck::absent_string, {source, 83, 8}}});
constexpr auto search_sites = stop_report::sites<breadth_first::SearchCheck>(
    {{breadth_first::SearchCheck::length, {source, 33, 3, "n <= 9"}}});

}  // namespace

int main() {
  std::string answer;
  return adjacent_swaps::main(
      allocation_site,
      [&answer](const std::vector<uint8_t>& digits, int64_t k) -> std::string_view {
        answer = breadth_first::smallest_reachable(digits, k);
        return answer;
      },
      reader_sites, token_sites, frame_sites, search_sites);
}
