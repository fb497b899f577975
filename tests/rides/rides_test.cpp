#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/run_program.h"

namespace {

const std::string program = PROGRAM_PATH_C08E1_QUENDAL_QZ_MAIN;

const std::string stop_outside_report =
    "terminate called after throwing an instance of 'std::out_of_range'\n"
    "  what():  the walk needs the label of a stop outside 1 .. n\n";
const std::string memory_report =
    "terminate called after throwing an instance of 'std::bad_alloc'\n  what():  std::bad_alloc\n";
const std::string lost_answer = "error: the answer could not be written to standard output\n";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct Case {
  const char* input;
  const char* answer;  // in lower case; the program's letters may come in either case
};

const Case cases[] = {
    {"7\n1 3 5 8 2 2 7\n1 7\n", "tarno-2 1 3\ntarno-3 3 6\ntarno-5 6 7\n"},
    {"7\n1 3 5 8 2 2 7\n7 1\n", "tarno-5 7 5\ntarno-3 5 3\ntarno-2 3 1\n"},
    {"3\n4 4 4\n1 3\n", "tarno-2 1 3\n"},
    {"2\n5 9\n1 2\n", "tarno-4 1 2\n"},
    {"4\n10 4 16 1\n1 4\n", "tarno-3 1 4\n"},
    {"3\n1 3 4\n1 3\n", "impossible"},
    {"4\n1 3 6 7\n1 4\n", "impossible"},
    {"2\n0 -2147483648\n1 2\n", "tarno-2147483648 1 2\n"},
    // The difference is taken modulo 2^32: 2^32 - 1 reads as 1, 2^32 - 2 as 2.
    {"2\n2147483647 -2147483648\n1 2\n", "impossible"},
    {"2\n-2147483648 2147483647\n2 1\n", "impossible"},
    {"2\n2147483647 -2147483647\n1 2\n", "tarno-2 1 2\n"},
    // Equal labels keep the divisor; a step that breaks it starts the next ride.
    {"4\n4 4 6 9\n1 4\n", "tarno-2 1 3\ntarno-3 3 4\n"},
    {"4\n2 4 4 7\n1 4\n", "tarno-2 1 3\ntarno-3 3 4\n"},
    {"5\n7 7 7 7 7\n4 2\n", "tarno-2 4 2\n"},
    {"5\n0 6 12 18 20\n2 5\n", "tarno-2 2 5\n"},
    // Line breaks carry no meaning and nothing after t is read.
    {"3 4\n4\n\n4 1\n3 junk 99", "tarno-2 1 3\n"},
    {"3 1 3 5 2 3 ", "tarno-2 2 3\n"},
    // s = t writes nothing, whatever the labels.
    {"0 1 1", ""},
    {"0 0 0", ""},
    {"3 1 2 3 2 2", ""},
    {"2 1 2 9 9", ""},
    {"", ""},
};

// A walk over `n` stops whose labels 0, 2, 5, 7, 10, ... alternate steps of 2 and 3,
// so that every step is a ride; with the answer in lower case.
struct LongWalk {
  std::string input;
  std::string answer;
};

LongWalk long_walk(int n) {
  LongWalk walk{std::to_string(n) + "\n", ""};
  int64_t label = 0;
  for (int stop = 1; stop <= n; ++stop) {
    walk.input += std::to_string(label) + " ";
    label += stop % 2 == 1 ? 2 : 3;
    if (stop < n) {
      walk.answer += "tarno-" + std::to_string(stop % 2 == 1 ? 2 : 3) + " " + std::to_string(stop) + " " +
                     std::to_string(stop + 1) + "\n";
    }
  }
  walk.input += "\n1 " + std::to_string(n) + "\n";
  return walk;
}

TEST(Rides, AnswersTheTestsCaseInsensitively) {
  for (const Case& c : cases) {
    const harness::RunResult r = harness::run_with_input(program, c.input);
    EXPECT_EQ(lower(r.out), c.answer) << "input \"" << c.input << "\"\n" << harness::describe(r);
    EXPECT_EQ(r.err, "") << c.input;
    EXPECT_EQ(r.exit_status, 0) << c.input;
  }
}

TEST(Rides, TwoRunsDifferOnlyInTheCaseOfTheLetters) {
  const std::string input = "7 1 3 5 8 2 2 7 1 7";
  const harness::RunResult first = harness::run_with_input(program, input);
  std::vector<std::string> outputs{first.out};
  for (int run = 0; run < 4; ++run) {
    const harness::RunResult again = harness::run_with_input(program, input);
    EXPECT_EQ(lower(again.out), lower(first.out));
    outputs.push_back(again.out);
  }
  // Fifteen letters a run: five runs all cased alike would mean the case is not drawn.
  EXPECT_NE(std::count(outputs.begin(), outputs.end(), first.out), 5) << first.out;
}

TEST(Rides, WalkOutsideTheLabelsEndsAsAnUnhandledError) {
  for (const char* input : {"3 1 3 5 0 2", "3 1 3 5 4 1", "3 1 3 5 1 4", "3 1 3 5 3 0", "3 1 3 5 5 7",
                            "0 1 2", "0 2 1", "3 1 3 5 4294967295 1"}) {
    const harness::RunResult r = harness::run_with_input(program, input);
    EXPECT_EQ(r.exit_status, 3) << input << "\n" << harness::describe(r);
    EXPECT_EQ(r.out, "") << input;
    EXPECT_EQ(r.err, stop_outside_report) << input;
  }
}

TEST(Rides, StepOfOneMetBeforeTheWalkLeavesTheLabelsIsImpossible) {
  const harness::RunResult r = harness::run_with_input(program, "3 1 2 5 1 9");
  EXPECT_EQ(lower(r.out), "impossible") << harness::describe(r);
  EXPECT_EQ(r.exit_status, 0);
}

TEST(Rides, LabelCountAboveTheLimitFailsAsAMemoryRequest) {
  // The count is read, and refused, before s and t: also when s = t.
  for (const char* input : {"1073741824 1 1", "4294967295", "4294967296 1 2", "-1 1 1"}) {
    const harness::RunResult r = harness::run_with_input(program, input);
    EXPECT_EQ(r.exit_status, 3) << input << "\n" << harness::describe(r);
    EXPECT_EQ(r.out, "") << input;
    EXPECT_EQ(r.err, memory_report) << input;
  }
}

TEST(Rides, LostAnswerIsReportedAsFailure) {
  // A short answer fails at the final flush, a long one while it is written.
  const std::string long_input = long_walk(20000).input;
  for (const std::string& input :
       {std::string("7 1 3 5 8 2 2 7 1 7"), std::string("3 1 3 4 1 3"), long_input}) {
    for (const harness::Output mode :
         {harness::Output::full_device, harness::Output::broken_pipe, harness::Output::closed}) {
      harness::RunOptions options;
      options.input = input;
      options.output_mode = mode;
      const harness::RunResult r = harness::run(program, options);
      EXPECT_EQ(r.exit_status, 1) << input.substr(0, 40) << "\n" << harness::describe(r);
      EXPECT_EQ(r.err, lost_answer) << input.substr(0, 40);
    }
  }
}

TEST(Rides, NothingToWriteIsNoFailure) {
  harness::RunOptions options;
  options.input = "2 5 9 2 2";
  options.output_mode = harness::Output::full_device;
  const harness::RunResult r = harness::run(program, options);
  EXPECT_EQ(r.exit_status, 0) << harness::describe(r);
  EXPECT_EQ(r.err, "");
}

TEST(Rides, InputEndingBeforeTheLabelsIsNotReadOn) {
  // A billion labels are made but never read: once the input has ended, no
  // extraction is tried, and the list's untouched memory takes no pages.
  for (const char* input : {"1073741823", "1073741823 5 7 9", "1073741823 x 1 2"}) {
    const harness::RunResult r = harness::run_with_input(program, input);
    EXPECT_EQ(r.exit_status, 0) << input << "\n" << harness::describe(r);
    EXPECT_EQ(r.out, "") << input;
    EXPECT_EQ(r.err, "") << input;
    if (!harness::programs_sanitized) {
      EXPECT_LT(r.peak_memory_kib, 64 * 1024) << input;
    }
  }
}

TEST(Rides, ListsThatDoNotFitEndAsAnUnhandledError) {
  if (harness::programs_sanitized)
    GTEST_SKIP() << "sanitized programs cannot start under an address-space limit";
  constexpr size_t mib = size_t{1} << 20;
  // 2 * 10^6 labels take 8 MB, their 2 * 10^6 - 1 rides 24 MB and more while the
  // list grows: at 32 MiB the labels fit and the rides do not.
  const std::string walk = long_walk(2000000).input;
  const std::string standing_still = walk.substr(0, walk.rfind('\n', walk.size() - 2)) + "\n1 1\n";
  struct Limited {
    std::string input;
    size_t limit;
    int status;
  };
  const Limited table[] = {
      {"1073741823", 256 * mib, 3}, {"100000000 1 2", 256 * mib, 3}, {"300000000 5 5", 256 * mib, 3},
      {walk, 32 * mib, 3},          {standing_still, 32 * mib, 0},
  };
  for (const Limited& row : table) {
    harness::RunOptions options;
    options.input = row.input;
    options.address_space_limit = row.limit;
    const harness::RunResult r = harness::run(program, options);
    const std::string input = row.input.substr(0, 40);
    ASSERT_TRUE(r.exited()) << input << "\n" << harness::describe(r);
    EXPECT_EQ(r.exit_status, row.status) << input << "\n" << harness::describe(r);
    EXPECT_EQ(r.out, "") << input;
    EXPECT_EQ(r.err, row.status == 0 ? "" : memory_report) << input;
  }
}

// Runs the program with `input` on a pipe whose writing end stays open, and gives
// what it wrote if it ended by itself within ten seconds (a guard against waiting
// for ever, not a speed check); otherwise it is killed and nothing is given.
std::optional<std::string> answer_with_input_left_open(const std::string& input) {
  int in[2];
  int out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::dup2(in[0], STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0) ::_exit(127);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // A short test fits in the pipe at once.
  const bool sent = ::write(in[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  std::string answer;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (sent && !ended && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{out[0], POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char block[4096];
    const ssize_t got = ::read(out[0], block, sizeof block);
    if (got > 0) answer.append(block, static_cast<size_t>(got));
    ended = got == 0;
  }
  if (!ended) ::kill(child, SIGKILL);
  ::close(in[1]);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!ended) return std::nullopt;
  return answer;
}

TEST(Rides, AnswersWithoutWaitingForTheEndOfInput) {
  // Each test ends with a line end: only a character after t tells that t is whole.
  for (const Case& c : {Case{"7\n1 3 5 8 2 2 7\n1 7\n", "tarno-2 1 3\ntarno-3 3 6\ntarno-5 6 7\n"},
                        Case{"3 1 3 4 1 3\n", "impossible"}, Case{"2 5 9 2 2 ", ""}, Case{"0 x", ""}}) {
    const std::optional<std::string> answer = answer_with_input_left_open(c.input);
    ASSERT_TRUE(answer.has_value()) << c.input << ": still reading after its test";
    EXPECT_EQ(lower(*answer), c.answer) << c.input;
  }
}

TEST(Rides, LongWalkOfManyRides) {
  const LongWalk walk = long_walk(200000);
  const harness::RunResult r = harness::run_with_input(program, walk.input);
  EXPECT_EQ(r.exit_status, 0) << harness::describe(r);
  EXPECT_TRUE(lower(r.out) == walk.answer) << "output of " << r.out.size() << " bytes differs";
}

}  // namespace
