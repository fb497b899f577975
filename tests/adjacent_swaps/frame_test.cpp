// The frame both programs share: tokens, numbers, stops and output failures.
#include <string>

#include "tests/adjacent_swaps/program_runs.h"

namespace {

using namespace adjacent_swaps_test;

TEST(SwapFrame, TokensMayBeLaidOutAnyWay) {
  struct Case {
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {"0", ""},
      {"0\n\xFF\n", ""},  // nothing after T = 0 is read
      {"2\n321 1\n\n  321\t2\r\n", "231\n132\n"},
      {"+3 1 0 2 0 3 0", "1\n2\n3\n"},
      {"1 321 1", "231\n"},          // last line without a line feed
      {"1 321 1\r", "231\n"},        // ... or ending in a carriage return
      {"1\r321\r\r1\r\n", "231\n"},  // carriage returns inside a line separate tokens
      {"1\xC2\xA0"
       "321\xE3\x80\x80"
       "1",
       "231\n"},  // no-break and ideographic space
      {"\xE2\x80\xA8 1\xE2\x80\x83"
       "321\n\xC2\x85"
       "1\xE1\x9A\x80",
       "231\n"},
      {"1 21 +1", "12\n"},
      {"1 21 007", "12\n"},
      {"1 21 1\n\xFF\xFE\n", "12\n"},  // the line after the last needed token is never read
      {"1 21 1 trailing tokens are not used", "12\n"},
  };
  for (const Program& program : both) {
    for (const Case& c : cases) expect_answers(program, c.input, c.out);
  }
}

TEST(SwapFrame, StopsOnBadOrMissingInput) {
  enum Where { line_read, absent_number, parse, absent_string };
  struct Case {
    std::string input;
    std::string out;
    Where where;
  };
  const Case cases[] = {
      {"", "", absent_number},
      {" \n\t\r\n\xE3\x80\x80\n", "", absent_number},
      {"-3", "", parse},
      {"3.0", "", parse},
      {"0x3", "", parse},
      {"+", "", parse},
      {"3a", "", parse},
      {"18446744073709551616", "", parse},
      {"\xEF\xBB\xBF"
       "1 21 1",
       "", parse},  // a byte order mark is part of the first token
      {"18446744073709551615 21 1 12 0", "12\n12\n", absent_string},
      {"3 21 1 12 0", "12\n12\n", absent_string},
      {"2 21 1 12", "12\n", absent_number},
      {"1 21", "", absent_number},
      {"2 21 1 12 9223372036854775808", "12\n", parse},
      {"2 21 1 12 -", "12\n", parse},
      {"2 21 1 12 1.5", "12\n", parse},
      {"2 21 1 1234567891 x", "12\n", parse},  // k is read before any check on s
      {"2 21 1\n\xFF\n12 0\n", "12\n", line_read},
      {"2 21 1\n12 0 \xC0\xAF\n", "12\n", line_read},  // the whole line is checked as soon as it is read
      {"1\n\xED\xA0\x80\n", "", line_read},
  };
  for (const Program& program : both) {
    for (const Case& c : cases) {
      const std::string locations[] = {program.line_read, program.absent_number, program.parse_failed,
                                       program.absent_string};
      const std::string messages[] = {invalid_utf8, absent, parse_failed, absent};
      expect_stop(program, c.input, c.out, locations[c.where], messages[c.where]);
    }
  }
}

TEST(SwapFrame, FailedReadStopsWithTheErrorDescription) {
  struct Case {
    harness::Input mode;
    std::string description;
  };
  const Case cases[] = {{harness::Input::folder, "Is a directory (os error 21)"},
                        {harness::Input::closed, "Bad file descriptor (os error 9)"}};
  for (const Program& program : both) {
    for (const Case& c : cases) {
      harness::RunOptions options;
      options.input_mode = c.mode;
      expect_run(program, options, "",
                 stop_report(program, program.line_read,
                             "called `Result::unwrap()` on an `Err` value: " + c.description),
                 101);
    }
  }
}

TEST(SwapFrame, AnswersOfMoreThanTheBufferAreAllWrittenBeforeAStop) {
  // 2^19 + 1 answers of two bytes each: more than 1 MiB passes through the buffer.
  constexpr int answered = (1 << 19) + 1;
  std::string input = std::to_string(answered + 1);
  std::string out;
  for (int test = 0; test < answered; ++test) {
    input += test % 2 ? " 7 0" : "\n3 5";
    out += test % 2 ? "7\n" : "3\n";
  }
  input += " 1 bad";
  for (const Program& program : both) expect_stop(program, input, out, program.parse_failed, parse_failed);
}

TEST(SwapFrame, OutputFailureEndsWithTheErrorAndStatus1) {
  struct Case {
    harness::Output mode;
    std::string description;
  };
  const Case cases[] = {{harness::Output::full_device, "No space left on device (os error 28)"},
                        {harness::Output::broken_pipe, "Broken pipe (os error 32)"},
                        {harness::Output::closed, "Bad file descriptor (os error 9)"}};
  for (const Program& program : both) {
    for (const Case& c : cases) {
      harness::RunOptions options;
      options.input = "2 21 1 12 0";
      options.output_mode = c.mode;
      expect_run(program, options, "", "Error: " + c.description + "\n", 1);
    }
  }
}

TEST(SwapFrame, OutputFailureReadsNoFurtherTest) {
  // The buffer overflows at the last good test; the bad one after it is never read.
  constexpr int answered = (1 << 19) + 1;
  std::string input = std::to_string(answered + 1);
  for (int test = 0; test < answered; ++test) input += " 5 0";
  input += " 1 bad";
  for (const Program& program : both) {
    harness::RunOptions options;
    options.input = input;
    options.output_mode = harness::Output::broken_pipe;
    expect_run(program, options, "", "Error: Broken pipe (os error 32)\n", 1);
  }
}

TEST(SwapFrame, StopWithAFailingOutputKeepsItsReport) {
  for (const Program& program : both) {
    harness::RunOptions options;
    options.input = "2 21 1 12";
    options.output_mode = harness::Output::full_device;
    expect_run(program, options, "", stop_report(program, program.absent_number, absent), 101);
  }
}

}  // namespace
