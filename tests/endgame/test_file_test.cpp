#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/output_buffer.h"
#include "endgame/test_file.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::position_of;
using endgame_test::index_of;

// A memory file standing in for standard output.
struct Sink {
  int fd = ::memfd_create("sink", MFD_CLOEXEC);
  ~Sink() { ::close(fd); }
  std::string text() const {
    std::string out(static_cast<size_t>(::lseek(fd, 0, SEEK_END)), '\0');
    EXPECT_EQ(::pread(fd, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
    return out;
  }
};

std::string file_of(const std::vector<uint64_t>& chosen) {
  Sink sink;
  {
    output_buffer::OutputBuffer out(output_capacity, sink.fd);
    write_test_file(out, chosen);
  }
  return sink.text();
}

TEST(TestFile, PositionLine) {
  const PositionText text = format_position(position_of("b3 a1 b1 h8 w"));
  EXPECT_EQ(std::string(text.begin(), text.end()), "b3 a1 b1 h8 w");
}

TEST(TestFile, FourQuarterTurnsAPosition) {
  EXPECT_EQ(file_of({index_of("a1 e5 f8 e4 b")}),
            "4\na1 e5 f8 e4 b\nh1 d5 a6 e5 b\nh8 d4 c1 d5 b\na8 e4 h3 d4 b\n");
  EXPECT_EQ(file_of({index_of("b3 a1 b1 h8 w"), index_of("a1 e5 f8 e4 b")}),
            "8\nb3 a1 b1 h8 w\nf2 h1 h2 a8 w\ng6 h8 g8 a1 w\nc7 a8 a7 h1 w\n"
            "a1 e5 f8 e4 b\nh1 d5 a6 e5 b\nh8 d4 c1 d5 b\na8 e4 h3 d4 b\n");
}

TEST(TestFile, EmptyList) { EXPECT_EQ(file_of({}), "0\n"); }

}  // namespace
