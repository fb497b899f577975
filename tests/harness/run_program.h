// Runs a built program as a user would: given arguments and standard input, it
// returns standard output, standard error and how the process ended.
//
// Standard input can also be closed or a folder (so that reading fails), and
// standard output can be a full device or a pipe whose reader has gone.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace harness {

enum class Input {
  text,    // `RunOptions::input` as a file
  closed,  // descriptor 0 not open
  folder,  // a folder, so that every read fails
};

enum class Output {
  capture,      // kept in `RunResult::out`
  full_device,  // /dev/full: every write fails with "no space left"
  broken_pipe,  // a pipe whose reading end is already closed
  closed,       // descriptor 1 not open
};

struct RunOptions {
  std::vector<std::string> args;
  std::string input;
  Input input_mode = Input::text;
  Output output_mode = Output::capture;
  // Standard error: `capture` or `full_device` (then `RunResult::err` stays empty).
  Output error_mode = Output::capture;
  // At most this many bytes of standard output are kept; `out_size` tells all.
  size_t output_limit = static_cast<size_t>(-1);
  // A run still going after this long is killed and reported as timed out: a guard
  // against a program that never ends, not a speed check.
  std::chrono::seconds time_limit{240};
  // The child's address-space limit in bytes (RLIMIT_AS); 0 for none.
  size_t address_space_limit = 0;
};

// Whether the programs under test are built with AddressSanitizer, which cannot
// start under an address-space limit: tests that set one skip such builds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool programs_sanitized = true;
#else
inline constexpr bool programs_sanitized = false;
#endif

struct RunResult {
  std::string out;
  size_t out_size = 0;
  std::string err;
  int exit_status = -1;  // when the process exited
  int signal = 0;        // when a signal ended it
  bool timed_out = false;
  // The child's largest resident set. The kernel carries the forked copy of the
  // test process into it, so it tells the program's own peak only while the test
  // process itself is small: hand large inputs over by move, not as a copy.
  long peak_memory_kib = 0;

  bool exited() const { return signal == 0 && !timed_out; }
};

RunResult run(const std::string& program, const RunOptions& options = {});

// Convenience: the program with `input` on standard input and no arguments.
RunResult run_with_input(const std::string& program, const std::string& input);

// A readable account of a result, for failure messages.
std::string describe(const RunResult& result);

}  // namespace harness
