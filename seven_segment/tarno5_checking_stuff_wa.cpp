// Wrong-answer variant of the display solution: a number whose units position stays dark
// reads as its tens digit alone.
// Reads the working segments of the tens and units positions and writes the
// longest count-down that reads as a count-up.
#include <iostream>

#include "common/console_frame.h"
#include "seven_segment/display.h"

namespace {

using seven_segment::SearchCheck;
using seven_segment::TokenCheck;

constexpr std::string_view source = "tarno5_checking_stuff_wa.cpp";
constexpr auto token_sites = console_frame::sites<TokenCheck>({
    {TokenCheck::length, {source, 100, "s.size() == 7U"}},
    {TokenCheck::character, {source, 103, "s[j] == '0' || s[j] == '1'"}},
});
constexpr auto search_sites = console_frame::sites<SearchCheck>({
    {SearchCheck::units, {source, 61, "0 <= snd && snd <= 9"}},
    {SearchCheck::tens, {source, 65, "1 <= fst && fst <= 9"}},
});

void solve_test(std::istream& in, std::ostream& out) {
  seven_segment::solve_test(in, out, seven_segment::Variant::wa);
}

}  // namespace

int main() { return console_frame::main(solve_test, token_sites, search_sites); }
