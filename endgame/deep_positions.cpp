// Test generator of the endgame problem: `deep_positions K N` writes the
// positions whose distance to mate is longer than K, then those at exactly K, at
// most N position lines, in a fixed shuffled order. The mate-distance table is
// built before the arguments are read.
#include <string_view>
#include <vector>

#include "common/fd_write.h"
#include "common/output_buffer.h"
#include "common/stop_report.h"
#include "endgame/deep_selection.h"
#include "endgame/distance_table.h"
#include "endgame/generator_entry.h"
#include "endgame/shuffle.h"
#include "endgame/state_index.h"
#include "endgame/test_file.h"

namespace {

using endgame::ArgumentCheck;
using endgame::IndexCheck;
using endgame::OutputCheck;
using endgame::SelectionCheck;

// Stands in each site below as the name printed before the line and column.
constexpr std::string_view source = "deep_positions";

using endgame::TableCheck;
// Each id that can fail needs a row, because the lookup throws std::logic_error for an id without
// one. Only the width check has an expression to print; the other rows rely on the detail their
// failure brings.
constexpr auto table_sites = stop_report::sites<TableCheck>({
    {TableCheck::index_width, {source, 123, 9, "value < 1 << (6 * 4 - 1)"}},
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

// The table build, where nearly all of the memory is asked for.
constexpr stop_report::Site allocation_site{source, 486, 25};

// The same site as `index_width` above: two enums name this check, and a table serves the ids of
// one enum only.
constexpr auto index_sites =
    stop_report::sites<IndexCheck>({{IndexCheck::width, {source, 123, 9, "value < 1 << (6 * 4 - 1)"}}});

// A missing and a malformed argument share a line and differ in the column, so the report tells
// them apart.
constexpr auto argument_sites = stop_report::sites<ArgumentCheck>({
    {ArgumentCheck::missing_k, {source, 487, 19}},
    {ArgumentCheck::bad_k, {source, 487, 31}},
    {ArgumentCheck::missing_n, {source, 488, 26}},
    {ArgumentCheck::bad_n, {source, 488, 38}},
});

constexpr auto selection_sites = stop_report::sites<SelectionCheck>({
    {SelectionCheck::longer_entry, {source, 497, 59}},
    {SelectionCheck::exact_entry, {source, 507, 19}},
});

constexpr auto output_sites = stop_report::sites<OutputCheck>({
    {OutputCheck::position_line, {source, 523, 37}},
    {OutputCheck::flush, {source, 528, 18}},
});

// Failures leave this function as exceptions, so reaching the end means status 0. The order of
// steps shows from outside: the table comes first, so when its build fails, that is reported even
// if the arguments are bad too.
int generate(output_buffer::OutputBuffer& out, std::span<const std::string_view> items) {
  const endgame::DistanceTable mate_distance = endgame::build_distance_table();
  const endgame::DeepArguments arguments = endgame::read_arguments(items);
  std::vector<uint64_t> chosen = endgame::choose_deep_positions(arguments, mate_distance);
  // Reorders the chosen positions in place, so it has to stand between the selection and the
  // writing.
  endgame::shuffle(chosen);
  endgame::write_test_file(out, chosen);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede the first write: from then on a reader that has gone away shows up as a write
  // error that can be reported, not as a silent death by signal.
  fd_write::ignore_broken_pipe_signal();
  return endgame::run_generator(
      allocation_site,
      [&](output_buffer::OutputBuffer& out) {
        // The program's own name is item 0, so K and N, when given, are items 1 and 2. The views
        // point into argv, which outlives the whole run.
        const std::vector<std::string_view> items(argv, argv + argc);
        return generate(out, items);
      },
      table_sites, index_sites, argument_sites, selection_sites, output_sites);
}
