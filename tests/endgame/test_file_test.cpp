#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "common/output_buffer.h"
#include "endgame/state_index.h"
#include "endgame/test_file.h"
#include "tests/endgame/test_positions.h"

namespace {

using namespace endgame;
using endgame_test::index_of;
using endgame_test::position_of;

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

using FileWriter = void (*)(output_buffer::OutputBuffer&, const std::vector<uint64_t>&);

std::string file_written_by(FileWriter write, const std::vector<uint64_t>& chosen) {
  Sink sink;
  {
    output_buffer::OutputBuffer out(output_capacity, sink.fd);
    write(out, chosen);
  }
  return sink.text();
}

std::string file_of(const std::vector<uint64_t>& chosen) { return file_written_by(write_test_file, chosen); }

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

// The plain form of the file: the count line, `write_rotations` of each index,
// one piece a line, and the flush.
void write_plain_file(output_buffer::OutputBuffer& out, const std::vector<uint64_t>& chosen) {
  ASSERT_TRUE(out.write(std::to_string(4 * chosen.size()) + "\n"));
  for (const uint64_t index : chosen) write_rotations(out, index);
  ASSERT_TRUE(out.flush());
}

// The lines of every index, in runs of consecutive indices, as the plain form
// writes them. Every index decodes to coordinates 0 to 7, valid or not.
TEST(TestFile, EveryIndexAsThePlainFormWritesIt) {
  constexpr uint64_t run = 1 << 16;
  for (uint64_t first = 0; first < index_count; first += run) {
    std::vector<uint64_t> chosen(run);
    for (uint64_t i = 0; i < run; ++i) chosen[i] = first + i;
    ASSERT_EQ(file_of(chosen), file_written_by(write_plain_file, chosen)) << first;
  }
}

// The sizes of the writes that reach the descriptor: a socket that keeps each
// write as a record of its own, drained as it fills.
std::vector<size_t> write_sizes(FileWriter write, const std::vector<uint64_t>& chosen) {
  int ends[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
  std::vector<size_t> sizes;
  std::thread reader([&] {
    std::vector<char> record(2 * output_capacity);
    for (ssize_t got; (got = ::recv(ends[1], record.data(), record.size(), 0)) > 0;)
      sizes.push_back(static_cast<size_t>(got));
  });
  {
    output_buffer::OutputBuffer out(output_capacity, ends[0]);
    write(out, chosen);
  }
  ::close(ends[0]);
  reader.join();
  ::close(ends[1]);
  return sizes;
}

// The block of lines is cut where one piece a line would have the buffer pass its
// content on: the same writes for count lines of every length and lists that end
// anywhere in a block.
TEST(TestFile, SameWritesAsOnePieceALine) {
  for (const size_t m : {0, 1, 3, 24, 25, 146, 147, 585, 586, 1000, 2341, 30000}) {
    std::vector<uint64_t> chosen(m);
    for (size_t i = 0; i < m; ++i) chosen[i] = (i * 7919 + 11) % index_count;
    const std::vector<size_t> fast = write_sizes(write_test_file, chosen);
    const std::vector<size_t> plain = write_sizes(write_plain_file, chosen);
    EXPECT_EQ(fast, plain) << m;
    EXPECT_FALSE(fast.empty()) << m;
  }
}

}  // namespace
