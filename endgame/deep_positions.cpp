// Test generator of the endgame problem: `deep_positions K N` writes the
// positions whose distance to mate is longer than K, then those at exactly K, at
// most N position lines, in a fixed shuffled order. The mate-distance table is
// built before the arguments are read.
#include <unistd.h>

#include <string_view>
#include <vector>

#include "common/output_buffer.h"
#include "common/fd_write.h"
#include "common/stop_report.h"
#include "endgame/deep_selection.h"
#include "endgame/distance_table.h"
#include "endgame/shuffle.h"
#include "endgame/test_file.h"

namespace {

constexpr std::string_view source = "deep_positions";

using endgame::TableCheck;
constexpr auto table_sites = stop_report::sites<TableCheck>({
    {TableCheck::index_width, {source, 123, 9, endgame::index_width_check}},
    {TableCheck::first_pass_entry, {source, 406, 13}},
    {TableCheck::queue_value, {source, 411, 9}},
    {TableCheck::settled_entry, {source, 413, 12}},
    {TableCheck::white_moved_to_draw_entry, {source, 426, 24}},
    {TableCheck::white_moved_to_draw_counter, {source, 428, 21}},
    {TableCheck::white_moved_to_distance_entry, {source, 439, 24}},
    {TableCheck::white_moved_to_distance_counter, {source, 441, 21}},
    {TableCheck::black_moved_to_draw_entry, {source, 452, 24}},
    {TableCheck::black_moved_to_draw_counter, {source, 454, 21}},
    {TableCheck::black_moved_to_distance_entry, {source, 463, 24}},
    {TableCheck::black_moved_to_distance_counter, {source, 465, 21}},
});

constexpr endgame::ArgumentSites argument_sites{
    .missing_k = {source, 487, 19},
    .bad_k = {source, 487, 31},
    .missing_n = {source, 488, 26},
    .bad_n = {source, 488, 38},
};

constexpr endgame::SelectionSites selection_sites{
    .longer_entry = {source, 497, 59},
    .exact_entry = {source, 507, 19},
};

constexpr endgame::OutputSites output_sites{
    .position_line = {source, 523, 37},
    .flush = {source, 528, 18},
};

int run(std::span<const std::string_view> items) {
  output_buffer::OutputBuffer out(endgame::output_capacity, STDOUT_FILENO);
  // Until the entry reports through the site tables: a failed check of the build
  // is reported at its site and stops the run.
  const endgame::DistanceTable mate_distance = failed_check::run_reporting(
      [] { return endgame::build_distance_table(); },
      [](const stop_report::Site& site, std::string_view detail) -> endgame::DistanceTable {
        stop_report::report(site, detail);
        throw stop_report::Stopped{};
      },
      table_sites);
  const endgame::DeepArguments arguments = endgame::read_arguments(items, argument_sites);
  std::vector<uint64_t> chosen = endgame::choose_deep_positions(arguments, mate_distance, selection_sites);
  endgame::shuffle(chosen);
  endgame::write_test_file(out, chosen, output_sites);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fd_write::ignore_broken_pipe_signal();
  const std::vector<std::string_view> items(argv, argv + argc);
  return stop_report::run_stoppable([&] { return run(items); });
}
