// The program frame of the adjacent-swap solutions: T, then per test the digit
// string s and the budget k, answered one line each through a 1 MiB output buffer.
// A stop writes its report, then what the buffer holds, and ends with status 101;
// a failed output ends with "Error: <description>" and status 1.
// Time: O(bytes read) plus the program's step for each test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "adjacent_swaps/token_reader.h"
#include "common/fd_write.h"
#include "common/output_buffer.h"
#include "common/stop_report.h"

namespace adjacent_swaps {

inline constexpr size_t output_capacity = 1 << 20;
inline constexpr int output_failure_status = 1;

// The frame's own check: no token left for s.
enum class FrameCheck { absent_string };

// A program's per-test step: the digit list of s and k give the answer string,
// which the step keeps until it is called again.
using SmallestReachable = std::function<std::string_view(const std::vector<uint8_t>& digits, int64_t k)>;

// Reads T and answers the tests into `out`, flushing it at the end; returns the
// first output failure. Bad input and failed checks of the step throw their
// `failed_check::Failure`.
output_buffer::WriteResult answer_tests(TokenReader& reader, output_buffer::OutputBuffer& out,
                                        const SmallestReachable& step);

// Answers standard input into `buffered_stdout`, made here over standard output;
// returns the exit status, 0 or `output_failure_status` with its report written.
int answer_standard_input(std::optional<output_buffer::OutputBuffer>& buffered_stdout,
                          const SmallestReachable& step);

// The whole program over standard input and output; returns the exit status. Each
// failure of the enums of `site_tables` (the reader's, `read_token`'s, the frame's
// and the step's) is reported at the site its table gives, a memory request that
// cannot be met at `allocation_site`.
template <class... SiteTables>
int main(const stop_report::Site& allocation_site, const SmallestReachable& step,
         const SiteTables&... site_tables) {
  fd_write::ignore_broken_pipe_signal();
  // Declared out here so that the answers it holds are written after the report;
  // made inside, so that a failure to get its room is reported like any other.
  std::optional<output_buffer::OutputBuffer> buffered_stdout;
  return stop_report::run(
      allocation_site, [&] { return answer_standard_input(buffered_stdout, step); }, site_tables...);
}

}  // namespace adjacent_swaps
