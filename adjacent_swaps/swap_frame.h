// The program frame of the adjacent-swap solutions: T, then per test the digit
// string s and the budget k, answered one line each through a 1 MiB output buffer.
// A stop writes its report, then what the buffer holds, and ends with status 101;
// a failed output ends with "Error: <description>" and status 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "adjacent_swaps/token_reader.h"
#include "common/output_buffer.h"
#include "common/stop_report.h"

namespace adjacent_swaps {

inline constexpr size_t output_capacity = 1 << 20;
inline constexpr int output_failure_status = 1;

// A program's per-test step: the digit list of s and k give the answer string.
using SmallestReachable = std::function<std::string(const std::vector<uint8_t>& digits, int64_t k)>;

// Where each stop of the frame is reported.
struct FrameLocations {
  stop_report::Location line_read;   // a line that is not UTF-8, or a failed read
  TokenLocations number;             // T and k
  stop_report::Location absent_string;  // no token left for s
};

// Reads T and answers the tests into `out`, flushing it at the end; returns the
// first output failure. Stops (throws `stop_report::Stopped`) on bad input or a
// failed check of the step.
output_buffer::WriteResult answer_tests(TokenReader& reader, output_buffer::OutputBuffer& out,
                                          const FrameLocations& where, const SmallestReachable& step);

// The whole program over standard input and output; returns the exit status.
int main(const FrameLocations& where, const SmallestReachable& step);

}  // namespace adjacent_swaps
