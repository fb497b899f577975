// A console solution made for the tests of the frame: it reads one word and
// answers it with its length, fails a check on "fail" and reads outside a table on
// "outside".
#include <iostream>
#include <string>
#include <vector>

#include "common/console_frame.h"

namespace {

enum class WordCheck { not_fail };

constexpr auto word_sites = console_frame::sites<WordCheck>({
    {WordCheck::not_fail, {"frame_fixture.cpp", 17, "word != \"fail\""}},
});

void solve_test(std::istream& in, std::ostream& out) {
  std::string word;
  in >> word;
  failed_check::require(word != "fail", WordCheck::not_fail);
  if (word == "outside") {
    const std::vector<int> table(3);
    out << table.at(3) << std::endl;
  }
  out << word.size() << std::endl;
}

}  // namespace

int main() { return console_frame::main(solve_test, word_sites); }
