#include "adjacent_swaps/swap_frame.h"

#include "common/fd_write.h"

#include <cstdio>
#include <optional>

namespace adjacent_swaps {

output_buffer::WriteResult answer_tests(TokenReader& reader, output_buffer::OutputBuffer& out,
                                          const FrameLocations& where, const SmallestReachable& step) {
  const uint64_t tests = read_token<uint64_t>(reader, where.number);
  for (uint64_t test = 0; test < tests; ++test) {
    const std::optional<std::string> s = reader.next_token();
    if (!s) stop_report::stop(where.absent_string, stop_report::absent_value());
    const std::vector<uint8_t> digits = parse_digits(*s);
    const int64_t k = read_token<int64_t>(reader, where.number);
    const std::string answer = step(digits, k);
    if (auto written = out.write(answer); !written) return written;
    if (auto written = out.write("\n"); !written) return written;
  }
  return out.flush();
}

int main(const FrameLocations& where, const SmallestReachable& step) {
  fd_write::ignore_broken_pipe_signal();
  return stop_report::run_stoppable([&] {
    output_buffer::WriteResult result;
    {
      TokenReader reader(where.line_read);
      output_buffer::OutputBuffer buffered_stdout(output_capacity, STDOUT_FILENO);
      result = answer_tests(reader, buffered_stdout, where, step);
      // Leaving the scope gives the buffer its last attempt and releases the reader.
    }
    if (result) return 0;
    const std::string report = "Error: " + result.error.description() + "\n";
    std::fputs(report.c_str(), stderr);
    return output_failure_status;
  });
}

}  // namespace adjacent_swaps
