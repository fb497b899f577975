// Drives the triangular program's read loop with the input as its standard input,
// and checks the trimming and the index of every line it reaches: the trimmed line
// is trimmed already, and the index is the nearest triangular index computed in
// integers.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "common/line_reader.h"
#include "triangular/triangular.h"

namespace {

// The exact nearest index: the largest k with k(k + 1)/2 <= n, or k + 1 when n is
// at least halfway to the next triangular number.
int64_t exact_index(uint64_t n) {
  uint64_t k = 0;
  uint64_t step = uint64_t{1} << 17;
  for (; step > 0; step >>= 1) {
    if ((k + step) * (k + step + 1) / 2 <= n) k += step;
  }
  const uint64_t low = k * (k + 1) / 2;
  const uint64_t high = (k + 1) * (k + 2) / 2;
  return static_cast<int64_t>(2 * n >= low + high ? k + 1 : k);
}

void check_lines(std::string_view text) {
  while (!text.empty()) {
    const size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed == std::string_view::npos ? text.size() : feed + 1);
    text.remove_prefix(line.size());
    const std::string_view set = triangular::trim(line);
    if (triangular::trim(set) != set) std::abort();
    if (set.empty()) return;
    const auto commas = static_cast<uint64_t>(std::count(set.begin(), set.end(), ','));
    const int64_t expected = set == "{}" ? 0 : exact_index(commas + 1);
    if (triangular::triangle_index(set) != expected) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_lines(text);

  const int in = ::memfd_create("fuzz-stdin", MFD_CLOEXEC);
  if (in < 0 || ::write(in, data, size) != static_cast<ssize_t>(size) || ::lseek(in, 0, SEEK_SET) != 0)
    std::abort();
  const int null = ::memfd_create("fuzz-stdout", MFD_CLOEXEC);
  std::ostringstream err;
  int status = 0;
  status = triangular::answer_sets(line_reader::descriptor_source(in), null, err);
  ::close(in);
  ::close(null);
  if (status != 0) std::abort();
  return 0;
}
