/*
 * Writes pieces through an OutputBuffer into a file held in memory and reads the file back between
 * the steps, which shows when content is held and when it is passed on. The last test uses a
 * device that refuses all writes to follow an error through the buffer.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "common/output_buffer.h"

namespace {

using output_buffer::OutputBuffer;

// A memory file standing in for standard output.
class Sink {
 public:
  Sink() : fd_(::memfd_create("sink", MFD_CLOEXEC)) {}
  ~Sink() { ::close(fd_); }
  int fd() const { return fd_; }
  std::string text() const {
    // Seeking to the end gives the size and leaves the offset there; pread does not move it, so
    // later writes still append.
    std::string out(static_cast<size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    EXPECT_EQ(::pread(fd_, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
    return out;
  }

 private:
  int fd_;
};

TEST(OutputBuffer, HoldsPiecesUntilOneDoesNotFit) {
  // The sink is declared before the buffer and so outlives it, which matters because the buffer
  // writes what it holds on release.
  Sink sink;
  OutputBuffer out(8, sink.fd());
  ASSERT_TRUE(out.write("abc"));
  ASSERT_TRUE(out.write("defgh"));  // exactly fills the buffer
  EXPECT_EQ(sink.text(), "");
  ASSERT_TRUE(out.write("i"));  // does not fit: the held content goes first
  EXPECT_EQ(sink.text(), "abcdefgh");
  EXPECT_EQ(out.held(), 1u);
  ASSERT_TRUE(out.flush());
  EXPECT_EQ(sink.text(), "abcdefghi");
}

TEST(OutputBuffer, PieceAsLargeAsTheBufferGoesStraightThrough) {
  Sink sink;
  OutputBuffer out(4, sink.fd());
  ASSERT_TRUE(out.write("ab"));
  ASSERT_TRUE(out.write("wxyz"));
  EXPECT_EQ(sink.text(), "abwxyz");
  EXPECT_EQ(out.held(), 0u);
}

TEST(OutputBuffer, WithoutRoomEveryPieceGoesStraightThrough) {
  Sink sink;
  OutputBuffer out(0, sink.fd());
  ASSERT_TRUE(out.write("a"));
  ASSERT_TRUE(out.write("bc"));
  EXPECT_EQ(sink.text(), "abc");
  ASSERT_TRUE(out.flush());
}

TEST(OutputBuffer, ReleaseWritesWhatIsHeld) {
  Sink sink;
  {
    OutputBuffer out(64, sink.fd());
    ASSERT_TRUE(out.write("left over\n"));
  }
  EXPECT_EQ(sink.text(), "left over\n");
}

TEST(OutputBuffer, FailureIsReportedAtTheFirstWriteThatPassesContentOn) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  {
    OutputBuffer out(8, full);
    // This succeeds because nothing reaches the device yet; the next piece makes 4 + 5 = 9 bytes,
    // too many for 8.
    EXPECT_TRUE(out.write("1234"));
    const output_buffer::WriteResult failed = out.write("56789");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error.description(), "No space left on device (os error 28)");
    // The held bytes stay after the failure and the refused piece is not added, so the flush below
    // fails as well.
    EXPECT_EQ(out.held(), 4u);
    EXPECT_FALSE(out.flush());
  }
  ::close(full);
}

}  // namespace
