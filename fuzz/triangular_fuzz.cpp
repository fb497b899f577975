// Drives the triangular program's read loop with the input as its standard input,
// and checks the trimming and the index of every line it reaches: the trimmed line
// is trimmed already, and the index is the nearest triangular index computed in
// integers. The read loop, which answers most lines on the read block's bytes,
// must write what the whole-line path answers, whatever the size of the block.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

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

// The answers of the whole-line path, each with its line feed.
std::string check_lines(std::string_view text) {
  std::string answers;
  while (!text.empty()) {
    const size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed == std::string_view::npos ? text.size() : feed + 1);
    text.remove_prefix(line.size());
    const std::string_view set = triangular::trim(line);
    if (triangular::trim(set) != set) std::abort();
    if (set.empty()) return answers;
    const auto commas = static_cast<uint64_t>(std::count(set.begin(), set.end(), ','));
    const int64_t expected = set == "{}" ? 0 : exact_index(commas + 1);
    if (triangular::triangle_index(set) != expected) std::abort();
    answers += std::to_string(expected);
    answers += '\n';
  }
  return answers;
}

// What `answer_sets` writes for `source`.
std::string answers_of(line_reader::ByteSource source, size_t block_size) {
  const int out = ::memfd_create("fuzz-stdout", MFD_CLOEXEC);
  std::ostringstream err;
  if (out < 0 || triangular::answer_sets(std::move(source), out, err, block_size) != 0) std::abort();
  std::string written(static_cast<size_t>(::lseek(out, 0, SEEK_CUR)), '\0');
  if (::pread(out, written.data(), written.size(), 0) != static_cast<ssize_t>(written.size())) std::abort();
  ::close(out);
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string expected = check_lines(text);

  const int in = ::memfd_create("fuzz-stdin", MFD_CLOEXEC);
  if (in < 0 || ::write(in, data, size) != static_cast<ssize_t>(size) || ::lseek(in, 0, SEEK_SET) != 0)
    std::abort();
  if (answers_of(line_reader::descriptor_source(in), line_reader::LineReader::default_block_size) != expected)
    std::abort();
  ::close(in);
  for (const size_t block : {size_t{3}, size_t{64}, size_t{100}}) {
    if (answers_of(line_reader::text_source(std::string(text)), block) != expected) std::abort();
  }
  return 0;
}
