// Reference solution of the arrangement problem: reads A, B and C and writes the
// number of rows with no two equal neighbours modulo 998244353, by the closed sum.
#include <cstdint>
#include <iostream>

#include "arrangements/counts.h"
#include "arrangements/formula.h"
#include "common/console_frame.h"

namespace {

using modular::TableCheck;

constexpr std::string_view source = "tarno5_formula_model.cpp";
constexpr auto table_sites = console_frame::sites<TableCheck>({
    {TableCheck::inverse, {source, 45, "mult(i, inv[i]) == 1"}},
    {TableCheck::factorial, {source, 47, "mult(fact[i], ifact[i]) == 1"}},
});

void solve_test(std::istream& in, std::ostream& out) {
  const arrangements::Counts n = arrangements::read_counts(in);
  console_frame::write_answer_line(out, arrangements::count_by_formula(n.a, n.b, n.c));
}

}  // namespace

int main() { return console_frame::main(solve_test, table_sites); }
