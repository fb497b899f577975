// Loop step counting: reads 0, n and the jump rules from text that ends with a
// stand-alone "}" and writes the cost of the walk from 0 to n, or -1 when the walk
// never arrives.
#include <iostream>

#include "common/console_frame.h"
#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"

namespace {

constexpr std::string_view source = "tarno5_scanline_ok.cpp";
constexpr loop_steps::ReadingChecks reading_checks{
    {source, 99, "in >> piece"},
    {source, 105, "nums.size() % 2U == 0"},
    {source, 106, "nums.size() >= 2U"},
    {source, 107, "nums[0] == 0"},
};
constexpr loop_steps::WorkChecks work_checks{
    {source, 45, "cur != -1"},
    {source, 64, "next.count(pos)"},
    {source, 67, "to >= pos"},
    {source, 74, "extra.count(to)"},
};

void solve_test(std::istream& in, std::ostream& out) {
  const loop_steps::LoopTest test = loop_steps::read_loop_test(in, reading_checks);
  console_frame::write_answer_line(out, loop_steps::work(test.n, test.starts, test.targets, work_checks));
}

}  // namespace

int main() { return console_frame::main(solve_test); }
