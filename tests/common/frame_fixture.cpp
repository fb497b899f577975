// A console solution made for the tests of the frame: it reads one word and
// answers it with its length, fails a check on "fail" and reads outside a table on
// "outside".
#include <iostream>
#include <string>
#include <vector>

#include "common/console_frame.h"

namespace {

constexpr console_frame::CheckSite word_check{"frame_fixture.cpp", 17, "word != \"fail\""};

void solve_test(std::istream& in, std::ostream& out) {
  std::string word;
  in >> word;
  console_frame::check(word != "fail", word_check);
  if (word == "outside") {
    const std::vector<int> table(3);
    out << table.at(3) << std::endl;
  }
  out << word.size() << std::endl;
}

}  // namespace

int main() { return console_frame::main(solve_test); }
