// Greedy solution of the adjacent-swap problem for strings of any length, with
// per-digit occurrence counters only 16 bits wide (a faulty variant: see greedy.h).
#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/swap_frame.h"

namespace {

using adjacent_swaps::FrameCheck;
using adjacent_swaps::ReaderCheck;
using adjacent_swaps::TokenCheck;
using greedy::GreedyCheck;

constexpr std::string_view source = "vostrel_u16_overflow_xq";

// A memory request can fail anywhere; it is reported at the program's first line.
constexpr stop_report::Site allocation_site{source, 1, 1};
constexpr auto reader_sites = stop_report::sites<ReaderCheck>({{ReaderCheck::line_read, {source, 107, 7}}});
constexpr auto token_sites = stop_report::sites<TokenCheck>({
    {TokenCheck::absent, {source, 11, 35}},
    {TokenCheck::parse_failed, {source, 14, 7}},
});
constexpr auto frame_sites = stop_report::sites<FrameCheck>({{FrameCheck::absent_string, {source, 120, 8}}});
constexpr auto step_sites = stop_report::sites<GreedyCheck>({
    {GreedyCheck::digit_index, {source, 64, 8}},
    {GreedyCheck::unplaced_search, {source, 73, 48}},
    {GreedyCheck::unplaced_i, {source, 74, 5, "!used[i]"}},
    {GreedyCheck::j_from_i, {source, 78, 7, "j >= i"}},
    {GreedyCheck::j_below_n, {source, 79, 7, "j < n"}},
    {GreedyCheck::distance_between, {source, 82, 7, "distance >= between"}},
    {GreedyCheck::digit_up_to_cur, {source, 87, 9, "digit <= cur"}},
    {GreedyCheck::no_digit_chosen, {source, 93, 8}},
});

}  // namespace

int main() {
  greedy::Workspace work;
  return adjacent_swaps::main(
      allocation_site,
      [&work](const std::vector<uint8_t>& s, int64_t k) { return greedy::smallest_reachable(s, k, work); },
      reader_sites, token_sites, frame_sites, step_sites);
}
