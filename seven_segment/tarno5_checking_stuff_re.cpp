// Run-time error variant of the display solution: its units check rejects the digit 9,
// so the run ends on a failed check whenever a units digit reads as 9.
// Reads the working segments of the tens and units positions and writes the
// longest count-down that reads as a count-up.
#include <iostream>

#include "common/console_frame.h"
#include "seven_segment/display.h"

namespace {

using seven_segment::SearchCheck;
using seven_segment::TokenCheck;

constexpr std::string_view source = "tarno5_checking_stuff_re.cpp";
constexpr auto token_sites = console_frame::sites<TokenCheck>({
    {TokenCheck::length, {source, 97, "s.size() == 7U"}},
    {TokenCheck::character, {source, 100, "s[j] == '0' || s[j] == '1'"}},
});
constexpr auto search_sites = console_frame::sites<SearchCheck>({
    {SearchCheck::units, {source, 58, "0 <= snd && snd < 9"}},
    {SearchCheck::tens, {source, 62, "1 <= fst && fst <= 9"}},
});

void solve_test(std::istream& in, std::ostream& out) {
  seven_segment::solve_test(in, out, seven_segment::Variant::re);
}

}  // namespace

int main() { return console_frame::main(solve_test, token_sites, search_sites); }
