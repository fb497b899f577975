/*
 * Runs the fixture program as a child process and compares its standard output, standard error and
 * exit status with the exact text the frame should give. An answer ends with status 0, a failed
 * check or an unhandled exception with 3, and an answer that cannot be written with 1. Two tests
 * call the frame's own functions in the test process instead, and the last one runs a copy of the
 * fixture under a very long path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/console_frame.h"
#include "tests/harness/run_program.h"

namespace {

const std::string fixture = PROGRAM_PATH_FRAME_FIXTURE;

TEST(ConsoleFrame, AnswersOneTestWithOneLine) {
  // Reading with >> skips the leading blanks and stops after "hello", so the answer is 5 and
  // "world" is left unread.
  const harness::RunResult r = harness::run_with_input(fixture, "\n  hello\n world\n");
  EXPECT_EQ(r.out, "5\n") << harness::describe(r);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exit_status, 0);
}

TEST(ConsoleFrame, FailedCheckWritesTheReportAndEndsWithStatusThree) {
  const harness::RunResult r = harness::run_with_input(fixture, "fail");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.exit_status, 3) << harness::describe(r);
  // The folder of the fixture depends on the build, so only the text before and after it is fixed.
  const std::string head = "Assertion failed!\n\nProgram: /";
  const std::string tail =
      "/frame_fixture\nFile: frame_fixture.cpp, Line 17\n\nExpression: word != \"fail\"\n";
  // Without this guard the unsigned subtraction below could wrap and make substr throw.
  ASSERT_GE(r.err.size(), head.size() + tail.size()) << r.err;
  EXPECT_EQ(r.err.substr(0, head.size()), head) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
  // The first line break after the head must be the one behind "/frame_fixture", 14 characters
  // into the tail, so the path fills a single line.
  EXPECT_EQ(r.err.find('\n', head.size()), r.err.size() - tail.size() + std::string("/frame_fixture").size());
}

TEST(ConsoleFrame, ReportNamesTheRunningExecutable) {
  const harness::RunResult r = harness::run_with_input(fixture, "fail");
  const console_frame::CheckSite site{"frame_fixture.cpp", 17, "word != \"fail\""};
  EXPECT_EQ(r.err, console_frame::assertion_text(site, fixture));
}

TEST(ConsoleFrame, UnhandledErrorNamesItsKindAndEndsWithStatusThree) {
  const harness::RunResult r = harness::run_with_input(fixture, "outside");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.exit_status, 3) << harness::describe(r);
  // Searching backwards from position 0 makes this a prefix test; the rest of the what() text
  // belongs to the standard library and stays open.
  EXPECT_EQ(r.err.rfind("terminate called after throwing an instance of 'std::out_of_range'\n  what():  ", 0),
            0u)
      << r.err;
}

TEST(ConsoleFrame, LostAnswerIsReportedAsFailure) {
  for (const harness::Output mode : {harness::Output::full_device, harness::Output::broken_pipe}) {
    harness::RunOptions options;
    options.input = "word";
    options.output_mode = mode;
    const harness::RunResult r = harness::run(fixture, options);
    EXPECT_EQ(r.exit_status, 1) << harness::describe(r);
    EXPECT_EQ(r.err, "error: the answer could not be written to standard output\n");
  }
}

TEST(AssertionText, HasSixLinesInTheFixedOrder) {
  const console_frame::CheckSite site{"tarno5_formula_model.cpp", 45, "mult(i, inv[i]) == 1"};
  EXPECT_EQ(console_frame::assertion_text(site, "/bin/x"),
            "Assertion failed!\n\nProgram: /bin/x\nFile: tarno5_formula_model.cpp, Line 45\n\n"
            "Expression: mult(i, inv[i]) == 1\n");
}

TEST(ExecutablePath, IsTheFullPathOfTheRunningProgram) {
  const std::string path = console_frame::executable_path();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("frame_test"), std::string::npos) << path;
}

}  // namespace

namespace {

// Copies the fixture to a folder whose path is `length` characters long.
std::string copy_fixture_to_path_of_length(size_t length) {
  std::string dir = ::testing::TempDir() + "frame_path";
  std::filesystem::create_directories(dir);
  // Folder names of 200 characters keep each path component below the usual limit of 255. With a
  // start of 15 characters and length 300, one round gives 216 and leaves 83 for the file name:
  // 216 + 1 + 83 = 300.
  while (dir.size() + 1 + 200 < length) {
    dir += "/" + std::string(200, 'd');
    std::filesystem::create_directories(dir);
  }
  // The length must exceed the folder's by more than the slash, or this unsigned subtraction
  // wraps.
  const size_t rest = length - dir.size() - 1;
  const std::string path = dir + "/" + std::string(rest, 'p');
  std::filesystem::copy_file(fixture, path, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

TEST(ConsoleFrame, ReportCutsALongProgramPathTo259Characters) {
  const std::string path = copy_fixture_to_path_of_length(300);
  ASSERT_EQ(path.size(), 300u);
  const harness::RunResult r = harness::run_with_input(path, "fail");
  ASSERT_EQ(r.exit_status, 3) << harness::describe(r);
  // The line break directly after character 259 makes an uncut path fail to match.
  const std::string program_line = "Program: " + path.substr(0, 259) + "\n";
  EXPECT_NE(r.err.find(program_line), std::string::npos) << r.err;
}

}  // namespace
