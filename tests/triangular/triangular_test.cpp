/*
 * Runs the triangular sets program as a separate process and checks what it prints, its error text
 * and its exit status. A table covers the answers, the white space that is trimmed and the line
 * that ends the input. The other tests change the surroundings through RunOptions: input that
 * cannot be read, output that cannot be written, and an address space smaller than one input line.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/harness/run_program.h"

namespace {

using namespace std::string_literals;

const std::string program = PROGRAM_PATH_TRIANGULAR_SETS;

// A set of `count` elements, one line.
std::string set_of(int count) {
  // The first element is written before the loop, so count must be at least 1; the line then has
  // count - 1 commas.
  std::string line = "{1";
  for (int element = 2; element <= count; ++element) {
    line += ',';
    line += std::to_string(element);
  }
  line += "}\n";
  return line;
}

struct Case {
  // A std::string can carry the NUL byte of the last row, where a plain character pointer would
  // end the input early.
  std::string input;
  std::string output;
};

TEST(TriangularSets, AnswersEachLineUpToTheFirstEmptyOne) {
  // The answer is the index of the triangular number nearest the element count, which is the
  // commas plus one; a tie takes the larger index. So 8, which lies 2 from both 6 and 10, gives 4,
  // and 4, nearer to 3 than to 6, gives 2. A line that trims to exactly {} gives 0, but { } counts
  // as one element.
  const Case cases[] = {
      {"{}\n", "0\n"},
      {"  {}  \n", "0\n"},
      {"{ }\n", "1\n"},
      {"{1}\n{1,2}\n{1,2,3}\n{1,2,3,4}\n{1,2,3,4,5}\n", "1\n2\n2\n2\n3\n"},
      {set_of(7) + set_of(8) + set_of(10) + set_of(13) + set_of(18) + set_of(21) + set_of(55) + set_of(100) +
           set_of(5050),
       "3\n4\n4\n5\n6\n6\n10\n14\n100\n"},
      {"a,b,c\n,\n,,,,,,,,,\n", "2\n2\n4\n"},
      // An empty line, or one of white space alone, ends the input.
      {"{1,2}\n\n{1}\n", "2\n"},
      {"{1,2}\n \t\r\n{1}\n", "2\n"},
      {"{1,2}\n\xE3\x80\x80\xC2\xA0\n{1}\n", "2\n"},
      {"\n{1}\n", ""},
      // The last line is answered without its line feed.
      {"{1,2}\n{1}", "2\n1\n"},
      {"{1,2}\r\n{1}\r\n", "2\n1\n"},
      {"{}\r\n", "0\n"},
      {"", ""},
      // White space beyond ASCII at both ends.
      {"\xC2\xA0{}\xE2\x80\xA8\n", "0\n"},
      {"\xE3\x80\x80\xE2\x80\x80\xE1\x9A\x80{}\xE2\x80\x8A\xE2\x81\x9F\xC2\x85\n", "0\n"},
      {"\xE2\x80\xAF\v\f{}\xE2\x80\xA9\t\n", "0\n"},
      // Not white space: a malformed or cut sequence, or a character outside the set.
      {"\xE2\x80{}\n", "1\n"},
      {"{}\xE2\x80\n", "1\n"},
      {"\xE2\x80\x8B{}\n", "1\n"},
      {"{}\xEF\xBB\xBF\n", "1\n"},
      {"\xF0\x9F\x98\x80\n", "1\n"},
      {"{}\0\n"s, "1\n"},
  };
  for (const Case& c : cases) {
    const harness::RunResult r = harness::run_with_input(program, c.input);
    EXPECT_EQ(r.out, c.output) << "input \"" << c.input << "\"\n" << harness::describe(r);
    EXPECT_EQ(r.err, "") << c.input;
    EXPECT_EQ(r.exit_status, 0) << c.input;
  }
}

TEST(TriangularSets, ManyLines) {
  std::string input;
  std::string output;
  for (int line = 0; line < 100000; ++line) {
    input += line % 2 == 0 ? "{1,2,3,4,5,6,7}\n" : "{}\n";
    output += line % 2 == 0 ? "3\n" : "0\n";
  }
  const harness::RunResult r = harness::run_with_input(program, input);
  EXPECT_EQ(r.exit_status, 0) << harness::describe(r);
  // Comparing with == keeps a mismatch from printing two texts of 200000 bytes.
  EXPECT_TRUE(r.out == output) << "output of " << r.out.size() << " bytes differs";
}

TEST(TriangularSets, FailedReadEndsWithStatusOne) {
  const std::pair<harness::Input, std::string> failures[] = {
      {harness::Input::folder, "Error: could not read standard input: Is a directory\n"},
      {harness::Input::closed, "Error: could not read standard input: Bad file descriptor\n"},
  };
  for (const auto& [mode, report] : failures) {
    harness::RunOptions options;
    options.input_mode = mode;
    const harness::RunResult r = harness::run(program, options);
    EXPECT_EQ(r.exit_status, 1) << harness::describe(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, report);
  }
}

struct OutputFailure {
  harness::Output mode;
  std::string input;
  std::string report;
};

TEST(TriangularSets, FailedWriteOrFlushEndsWithStatusOne) {
  // A short answer stays in the buffer until the final flush; a long one is passed
  // on while the input is read.
  std::string long_input;
  // 5000 answers of two bytes make 10000 bytes, more than the program's output buffer of 8192, so
  // a write comes before the final flush.
  for (int line = 0; line < 5000; ++line) long_input += "{1,2}\n";
  const OutputFailure failures[] = {
      {harness::Output::full_device, "{1,2}\n", "Failed to flush stdout: No space left on device\n"},
      {harness::Output::broken_pipe, "{1,2}\n", "Failed to flush stdout: Broken pipe\n"},
      {harness::Output::closed, "{1,2}\n", "Failed to flush stdout: Bad file descriptor\n"},
      {harness::Output::full_device, long_input,
       "Error: could not write standard output: No space left on device\n"},
      {harness::Output::broken_pipe, long_input, "Error: could not write standard output: Broken pipe\n"},
      {harness::Output::closed, long_input, "Error: could not write standard output: Bad file descriptor\n"},
  };
  for (const OutputFailure& f : failures) {
    harness::RunOptions options;
    options.input = f.input;
    options.output_mode = f.mode;
    const harness::RunResult r = harness::run(program, options);
    EXPECT_EQ(r.exit_status, 1) << f.report << harness::describe(r);
    // For the broken pipe, this report also shows that SIGPIPE did not end the process first.
    EXPECT_EQ(r.err, f.report);
  }
}

TEST(TriangularSets, NothingToWriteIsNoFailure) {
  harness::RunOptions options;
  // The empty first line ends the input before an answer exists. The full device would make a real
  // write fail, so success means that nothing was written.
  options.input = "\n{1}\n";
  options.output_mode = harness::Output::full_device;
  const harness::RunResult r = harness::run(program, options);
  EXPECT_EQ(r.exit_status, 0) << harness::describe(r);
  EXPECT_EQ(r.err, "");
}

TEST(TriangularSets, ALineOfAnyLengthNeedsNoMoreMemoryThanTheReadBlock) {
  // Sanitizer builds cannot start under an address-space limit.
  if (harness::programs_sanitized) GTEST_SKIP() << "needs an address-space limit";
  // A line of 10^8 bytes, within 16 MiB of address space all told (the program,
  // its libraries and its stack included).
  harness::RunOptions options;
  // The commas stand for 100000001 elements; the nearest triangular number is 100005153, with
  // index 14142. The line takes about 95 MiB, more than either limit below, so a program that
  // stored it whole would fail.
  options.input = "{1,2}\n{1}\n" + std::string(100'000'000, ',') + "\n";
  for (const size_t limit : {size_t{64} << 20, size_t{16} << 20}) {
    options.address_space_limit = limit;
    const harness::RunResult r = harness::run(program, options);
    EXPECT_EQ(r.out, "2\n1\n14142\n") << limit << "\n" << harness::describe(r);
    EXPECT_EQ(r.err, "") << limit;
    EXPECT_EQ(r.exit_status, 0) << limit;
  }
}

}  // namespace
