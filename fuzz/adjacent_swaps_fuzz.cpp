// Drives the token reader and the frame of the adjacent-swap solutions with the
// input as their standard input, once with each program's step. Expected outcomes:
// answers and the stops of the frame and the steps. Wherever both steps answer a
// test of the characters "1" to "9" with k >= 0, their answers must agree. The
// input's raw bytes also go to the line split and the digit mapping, which must
// take any bytes without looking past them.
#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/greedy.h"
#include "adjacent_swaps/swap_frame.h"

namespace {

// Inputs beyond this hold enough nine-character tests to make one run slow.
constexpr size_t largest_input = 256;

bool plain_digits(const std::vector<uint8_t>& digits) {
  return std::all_of(digits.begin(), digits.end(), [](uint8_t d) { return d < 9; });
}

// The exhaustive search is the slow part: a string of nine distinct digits visits
// 362880 codes, and the wrapped codes of other characters can reach far more. Each
// input gets a few long searches; the others pass the test over unanswered.
constexpr int long_searches_per_input = 3;
constexpr size_t long_search_length = 7;

struct BruteStep {
  int long_searches_left = long_searches_per_input;
  std::string answer;
  greedy::Workspace greedy_work;

  std::string_view operator()(const std::vector<uint8_t>& digits, int64_t k) {
    const bool plain = plain_digits(digits);
    if (digits.size() >= long_search_length && digits.size() <= breadth_first::max_length) {
      if (!plain || long_searches_left == 0) return {};
      --long_searches_left;
    }
    answer = breadth_first::smallest_reachable(digits, k);
    if (plain && k >= 0 && greedy::smallest_reachable(digits, k, greedy_work) != answer) std::abort();
    return answer;
  }
};

// A buffer far smaller than the programs' own, so that answers also pass through
// its overflow path.
constexpr size_t buffer_capacity = 64;

void run_frame(const std::string& input, const adjacent_swaps::SmallestReachable& step) {
  static const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  try {
    adjacent_swaps::TokenReader reader(adjacent_swaps::text_source(input));
    output_buffer::OutputBuffer out(buffer_capacity, sink);
    if (!adjacent_swaps::answer_tests(reader, out, step)) std::abort();
  } catch (const failed_check::Failure<adjacent_swaps::ReaderCheck>&) {
  } catch (const failed_check::Failure<adjacent_swaps::TokenCheck>&) {
  } catch (const failed_check::Failure<adjacent_swaps::FrameCheck>&) {
  } catch (const failed_check::Failure<greedy::GreedyCheck>& failure) {
    // No counter wraps in an input this short: only a bad character or a
    // negative budget can stop the step.
    using greedy::GreedyCheck;
    if (failure.id != GreedyCheck::digit_index && failure.id != GreedyCheck::digit_up_to_cur &&
        failure.id != GreedyCheck::no_digit_chosen) {
      std::abort();
    }
  } catch (const failed_check::Failure<breadth_first::SearchCheck>&) {  // longer than nine characters
  }
}

// The split and the digit mapping take any bytes, UTF-8 or not, in a buffer of
// exactly their size, and never look past them.
void split_any_bytes(const uint8_t* data, size_t size) {
  std::vector<char> line(data, data + size);
  const size_t kept = adjacent_swaps::split_line_tokens(line);
  if (kept > size) std::abort();
  line.resize(kept);
  if (adjacent_swaps::parse_digits(std::string_view(line.data(), line.size())).size() > kept) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > largest_input) return 0;
  split_any_bytes(data, size);
  const std::string input(reinterpret_cast<const char*>(data), size);
  BruteStep brute;
  run_frame(input, std::ref(brute));
  greedy::Workspace work;
  run_frame(input, [&work](const std::vector<uint8_t>& s, int64_t k) {
    return greedy::smallest_reachable(s, k, work);
  });
  return 0;
}
