// Loop step counting: reads 0, n and the jump rules from text that ends with a
// stand-alone "}" and writes the cost of the walk from 0 to n, or -1 when the walk
// never arrives.
#include <iostream>

#include "common/console_frame.h"
#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"

namespace {

using loop_steps::TextCheck;
using loop_steps::WorkCheck;

constexpr std::string_view source = "tarno5_scanline_ok.cpp";
constexpr auto text_sites = console_frame::sites<TextCheck>({
    {TextCheck::piece_read, {source, 99, "in >> piece"}},
    {TextCheck::even_count, {source, 105, "nums.size() % 2U == 0"}},
    {TextCheck::two_numbers, {source, 106, "nums.size() >= 2U"}},
    {TextCheck::first_zero, {source, 107, "nums[0] == 0"}},
});
constexpr auto work_sites = console_frame::sites<WorkCheck>({
    {WorkCheck::landing_has_stop, {source, 45, "cur != -1"}},
    {WorkCheck::next_known, {source, 64, "next.count(pos)"}},
    {WorkCheck::stop_ahead, {source, 67, "to >= pos"}},
    {WorkCheck::stop_is_start, {source, 74, "extra.count(to)"}},
});

void solve_test(std::istream& in, std::ostream& out) {
  const loop_steps::LoopTest test = loop_steps::read_loop_test(in);
  console_frame::write_answer_line(out, loop_steps::work(test.n, test.starts, test.targets));
}

}  // namespace

int main() { return console_frame::main(solve_test, text_sites, work_sites); }
