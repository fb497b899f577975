/*
 * Turns a token stream into answer lines: each test's string and budget go through the caller's
 * step, and the view it returns is written out before the next call replaces it. Output failures
 * come back as values and become an exit status, while input failures leave as exceptions.
 */
#include "adjacent_swaps/swap_frame.h"

#include <cstdio>
#include <string>

namespace adjacent_swaps {

output_buffer::WriteResult answer_tests(TokenReader& reader, output_buffer::OutputBuffer& out,
                                        const SmallestReachable& step) {
  const uint64_t tests = read_token<uint64_t>(reader);
  std::vector<uint8_t> digits;  // kept from test to test
  for (uint64_t test = 0; test < tests; ++test) {
    const std::optional<std::string_view> s = reader.next_token();
    // Reached when the input holds fewer tests than its count promised.
    if (!s) failed_check::fail(FrameCheck::absent_string, stop_report::absent_value());
    parse_digits(*s, digits);
    const int64_t k = read_token<int64_t>(reader);
    const std::string_view answer = step(digits, k);
    if (auto written = out.write(answer); !written) return written;
    if (auto written = out.write("\n"); !written) return written;
  }
  // With a count of 0 the loop is skipped and this result alone decides success.
  return out.flush();
}

int answer_standard_input(std::optional<output_buffer::OutputBuffer>& buffered_stdout,
                          const SmallestReachable& step) {
  TokenReader reader;
  buffered_stdout.emplace(output_capacity, STDOUT_FILENO);
  const output_buffer::WriteResult result = answer_tests(reader, *buffered_stdout, step);
  if (result) return 0;
  // The buffer's last attempt comes before the report.
  buffered_stdout.reset();
  // `result` is a separate object, so its error outlives the buffer destroyed above.
  const std::string report = "Error: " + result.error.description() + "\n";
  std::fputs(report.c_str(), stderr);
  return output_failure_status;
}

}  // namespace adjacent_swaps
