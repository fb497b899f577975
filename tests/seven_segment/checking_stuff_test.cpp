/*
 * Runs two programs, wa and re, on the same inputs and compares output, error text and exit status
 * exactly. A table row holds one input and an outcome for each program; expect_cases hands them to
 * expect_outcome, which expects either an answer or the full report of a failed check. The last
 * test works without the tables: it limits the programs' memory and expects a failed allocation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/run_program.h"

namespace {

struct Program {
  std::string path;
  std::string source;
  // These three numbers appear in the reports of failed checks, so they have to follow the
  // program's source when its checks move.
  unsigned length_line;
  unsigned character_line;
  unsigned units_line;
};

const Program wa{PROGRAM_PATH_TARNO5_CHECKING_STUFF_WA, "tarno5_checking_stuff_wa.cpp", 100, 103, 61};
const Program re{PROGRAM_PATH_TARNO5_CHECKING_STUFF_RE, "tarno5_checking_stuff_re.cpp", 97, 100, 58};

enum class Failing { none, length, character, units };

// What a program does on an input: writes `answer`, or fails the check `failing`.
struct Outcome {
  // Null means that a check fails; expect_outcome branches on this pointer and reads `failing` in
  // that case alone.
  const char* answer;
  Failing failing = Failing::none;
};

const Outcome length_fails{nullptr, Failing::length};
const Outcome character_fails{nullptr, Failing::character};
const Outcome units_fails{nullptr, Failing::units};

std::string report(const Program& program, Failing failing) {
  unsigned line = program.units_line;
  std::string expression = "0 <= snd && snd < 9";
  if (failing == Failing::length) {
    line = program.length_line;
    expression = "s.size() == 7U";
  } else if (failing == Failing::character) {
    line = program.character_line;
    expression = "s[j] == '0' || s[j] == '1'";
  }
  return "Assertion failed!\n\nProgram: " + program.path + "\nFile: " + program.source + ", Line " +
         std::to_string(line) + "\n\nExpression: " + expression + "\n";
}

void expect_outcome(const Program& program, const std::string& input, const Outcome& expected) {
  const harness::RunResult r = harness::run_with_input(program.path, input);
  const std::string context = program.source + " on \"" + input + "\"\n" + harness::describe(r);
  if (expected.answer != nullptr) {
    EXPECT_EQ(r.out, std::string(expected.answer) + "\n") << context;
    EXPECT_EQ(r.err, "") << context;
    EXPECT_EQ(r.exit_status, 0) << context;
  } else {
    EXPECT_EQ(r.out, "") << context;
    EXPECT_EQ(r.err, report(program, expected.failing)) << context;
    EXPECT_EQ(r.exit_status, 3) << context;
  }
}

struct Case {
  const char* input;
  Outcome wa;
  Outcome re;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    expect_outcome(wa, c.input, c.wa);
    expect_outcome(re, c.input, c.re);
  }
}

TEST(CheckingStuff, AnswersWhereNeitherFaultMatters) {
  expect_cases({
      {"0000000 0000000", {"0"}, {"0"}},
      {"0000000 1101111", {"1"}, {"1"}},
      {"0000000\n1101111\n", {"1"}, {"1"}},
      {"\t1111111\r\n 1101111", {"1"}, {"1"}},
      {"0000000 1101111 junk", {"1"}, {"1"}},
      {"0000000 1101111 1111121", {"1"}, {"1"}},
      {"1110111 0000000", {"0"}, {"0"}},
      {"1111111 0100100", {"0"}, {"0"}},
  });
}

TEST(CheckingStuff, EachVariantKeepsItsOwnFault) {
  // After 1101111, a dark second token gives 1 from wa and 0 from re. A second token of 1111111 or
  // 1111011 gives 0 from wa here but stops re at its units check.
  expect_cases({
      {"1101111 0000000", {"1"}, {"0"}},  // dark units read as the tens digit
      {"1111111 1111111", {"0"}, units_fails},
      {"1101111 1111011", {"0"}, units_fails},  // 8 reads as 9
      {"0000000 1111111", {"0"}, units_fails},
  });
}

TEST(CheckingStuff, MalformedTokensFailTheirChecks) {
  // Length counts bytes, and an absent token has length 0, so a lone good token still fails the
  // length check.
  expect_cases({
      {"", length_fails, length_fails},
      {"0000000", length_fails, length_fails},
      {"0000000\n", length_fails, length_fails},
      {"11111111 1111111", length_fails, length_fails},
      {"111111 1111111", length_fails, length_fails},
      {"1111111 11111111", length_fails, length_fails},
      {"1111121 1111111", character_fails, character_fails},
      {"1111111 1111112", character_fails, character_fails},
      {"1111111 111111x 0000000", character_fails, character_fails},
      {"11111\xc3\xa9 1111111", character_fails, character_fails},  // seven bytes
      {"1111111 -000000", character_fails, character_fails},
  });
}

TEST(CheckingStuff, ATokenThatMemoryCannotHoldIsAFailedMemoryRequest) {
  // Sanitizer builds cannot start under an address-space limit.
  if (harness::programs_sanitized) GTEST_SKIP() << "needs an address-space limit";
  const std::string report =
      "terminate called after throwing an instance of 'std::bad_alloc'\n  what():  std::bad_alloc\n";
  // These 10^8 bytes exceed the limit of 64 MiB, which is 67108864 bytes. The token comes first in
  // one input and second in the other, so both reads meet the failure.
  const std::string huge(100'000'000, '1');
  for (const std::string& input : {huge + " 1111111", "0000000 " + huge + " \n"}) {
    for (const Program* program : {&wa, &re}) {
      harness::RunOptions options;
      options.input = input;
      options.address_space_limit = size_t{64} << 20;
      const harness::RunResult r = harness::run(program->path, options);
      EXPECT_EQ(r.out, "") << program->source << "\n" << harness::describe(r);
      EXPECT_EQ(r.err, report) << program->source;
      // A failed check ends with the same status 3; the error text tells the two apart.
      EXPECT_EQ(r.exit_status, 3) << program->source;
    }
  }
}

}  // namespace
