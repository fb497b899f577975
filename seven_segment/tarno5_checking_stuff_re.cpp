// Run-time error variant of the display solution: its units check rejects the digit 9,
// so the run ends on a failed check whenever a units digit reads as 9.
// Reads the working segments of the tens and units positions and writes the
// longest count-down that reads as a count-up.
#include <iostream>

#include "common/console_frame.h"
#include "seven_segment/display.h"

namespace {

constexpr std::string_view source = "tarno5_checking_stuff_re.cpp";
constexpr seven_segment::TokenChecks token_checks{
    {source, 97, "s.size() == 7U"},
    {source, 100, "s[j] == '0' || s[j] == '1'"},
};
constexpr seven_segment::SearchChecks search_checks{
    {source, 58, "0 <= snd && snd < 9"},
    {source, 62, "1 <= fst && fst <= 9"},
};

void solve_test(std::istream& in, std::ostream& out) {
  seven_segment::solve_test(in, out, token_checks, search_checks, seven_segment::Variant::re);
}

}  // namespace

int main() { return console_frame::main(solve_test); }
