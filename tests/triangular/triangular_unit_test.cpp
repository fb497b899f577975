#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_reader.h"
#include "common/output_buffer.h"
#include "triangular/triangular.h"

// GCC 12 at -O3 takes some of the string concatenations below for overlapping
// copies (its bug 105329), depending on what else it inlines into the same test.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

using namespace std::string_view_literals;

TEST(Trim, RemovesWhiteSpaceFromBothEnds) {
  struct Row {
    std::string_view line;
    std::string_view trimmed;
  };
  const Row table[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"  {1, 2}\r\n", "{1, 2}"},
      {"a b", "a b"},
      {"\xC2\x85\xC2\xA0x\xC2\xA0\xC2\x85", "x"},
      {"\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8Ax\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80",
       "x"},
      {"\xE3\x80\x80", ""},
      // Not white space: U+200B, U+180E, U+FEFF, U+0084, an emoji.
      {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},
      {"\xE1\xA0\x8Ex\xEF\xBB\xBF", "\xE1\xA0\x8Ex\xEF\xBB\xBF"},
      {"\xC2\x84x\xF0\x9F\x98\x80", "\xC2\x84x\xF0\x9F\x98\x80"},
      // Malformed: cut, overlong or with a stray byte; trimming stops there.
      {"\xE2\x80 x \xE2\x80", "\xE2\x80 x \xE2\x80"},
      {"\xC2", "\xC2"},
      {"\x85 x \xA0", "\x85 x \xA0"},
      {"\xE0\x82\x85x\xC0\xA0", "\xE0\x82\x85x\xC0\xA0"},
      {"\xF0\x80\x80\x80x", "\xF0\x80\x80\x80x"},
      {" \xFF x", "\xFF x"},
      // A well-formed space at the end counts even after a stray lead byte.
      {"x\xE2\xC2\xA0", "x\xE2"},
      {"x\xF0\xE2\x80\x80", "x\xF0"},
      // Commas and NUL bytes stay.
      {", ,", ", ,"},
      {"\0x\0"sv, "\0x\0"sv},
  };
  for (const Row& r : table) EXPECT_EQ(triangular::trim(r.line), r.trimmed) << "line \"" << r.line << "\"";
}

TEST(TriangleIndex, CountsCommasAndKnowsTheEmptySet) {
  struct Row {
    std::string_view line;
    int32_t index;
  };
  const Row table[] = {
      {"{}", 0},          {"{ }", 1},   {"{1}", 1}, {"{1,2}", 2}, {"{1,2,3}", 2}, {"{1,2,3,4}", 2},
      {"{1,2,3,4,5}", 3}, {"a,b,c", 2}, {",", 2},   {"{}{}", 1},  {"{},", 2},     {"x", 1},
  };
  for (const Row& r : table) EXPECT_EQ(triangular::triangle_index(r.line), r.index) << r.line;
}

// T(k) = k(k + 1) / 2.
uint64_t triangle(uint64_t k) { return k * (k + 1) / 2; }

// The index of the triangular number nearest n, by integers alone, the larger on a tie.
int32_t exact_nearest_index(uint32_t n) {
  uint64_t k = static_cast<uint64_t>(std::sqrt(2.0 * n));
  while (triangle(k) > n) --k;
  while (triangle(k + 1) <= n) ++k;
  // T(k) <= n < T(k + 1)
  return static_cast<int32_t>(triangle(k + 1) - n <= n - triangle(k) ? k + 1 : k);
}

TEST(NearestTriangleIndex, MatchesTheExactIndexUpToAMillion) {
  for (uint32_t n = 1; n <= 1'000'000; ++n) {
    ASSERT_EQ(triangular::nearest_triangle_index(n), exact_nearest_index(n)) << n;
  }
}

TEST(NearestTriangleIndex, MatchesTheExactIndexAtTheTopOfTheRange) {
  for (uint32_t n = 4294967295u; n >= 4294967295u - 1'000'000; --n) {
    ASSERT_EQ(triangular::nearest_triangle_index(n), exact_nearest_index(n)) << n;
  }
}

// Calls `check` with the counts around every triangular number and every halfway
// point between two, the only places where the answer changes.
template <class Check>
void for_each_index_boundary(const Check& check) {
  for (uint64_t k = 1; triangle(k + 1) <= 4294967295u; ++k) {
    const uint64_t low = triangle(k);
    const uint64_t halfway = (low + triangle(k + 1)) / 2;
    for (const uint64_t n : {low - 1, low, low + 1, halfway - 1, halfway, halfway + 1, halfway + 2}) {
      check(static_cast<uint32_t>(n));
    }
  }
}

TEST(NearestTriangleIndex, MatchesTheExactIndexAroundEveryTriangleAndMidpoint) {
  for_each_index_boundary(
      [](uint32_t n) { ASSERT_EQ(triangular::nearest_triangle_index(n), exact_nearest_index(n)) << n; });
}

// The computation as the program's answer is defined: 8n + 1 in double, the
// square root, the rest and the rounding in 80-bit extended precision.
int32_t extended_precision_index(uint32_t n) {
  const double x = 8.0 * n + 1.0;
  const long double r = (std::sqrt(static_cast<long double>(x)) - 1.0L) / 2.0L;
  const long double k = r >= 0 ? std::trunc(r + 0.5L) : std::trunc(r - 0.5L);
  return static_cast<int32_t>(k);
}

TEST(NearestTriangleIndex, IntegerIndexMatchesTheExtendedPrecisionComputation) {
  for_each_index_boundary(
      [](uint32_t n) { ASSERT_EQ(triangular::nearest_triangle_index(n), extended_precision_index(n)) << n; });
  std::mt19937 random(5);
  for (int i = 0; i < 1'000'000; ++i) {
    const auto n = static_cast<uint32_t>(random());
    ASSERT_EQ(triangular::nearest_triangle_index(n), extended_precision_index(n)) << n;
  }
  for (const uint32_t n : {0u, 1u, 2u, 4294967295u, 4294967294u}) {
    EXPECT_EQ(triangular::nearest_triangle_index(n), extended_precision_index(n)) << n;
  }
}

TEST(NearestTriangleIndex, CountThatWrappedToZero) {
  // 2^32 - 1 commas give n = 0 in 32 bits.
  EXPECT_EQ(triangular::nearest_triangle_index(0), 0);
}

// Pieces of hostile lines: white space of every kind, cut and malformed sequences,
// stray continuation bytes, characters that are no white space, and the bytes the
// answer looks at.
const std::vector<std::string> fragments = {
    " ",
    "\t",
    "\n",
    "\v",
    "\f",
    "\r",
    "\xC2\x85",
    "\xC2\xA0",
    "\xE1\x9A\x80",
    "\xE2\x80\x80",
    "\xE2\x80\x8A",
    "\xE2\x80\xA8",
    "\xE2\x80\xA9",
    "\xE2\x80\xAF",
    "\xE2\x81\x9F",
    "\xE3\x80\x80",
    "\xE2\x80",
    "\xE3",
    "\xC2",
    "\xF0\x9F",
    "\x80",
    "\x85",
    "\xA0",
    "\xFF",
    "\xC0\xA0",
    "\xE0\x82\x85",
    "\xE2\x80\x8B",
    "\xC2\x84",
    "\xF0\x9F\x98\x80",
    "\xEF\xBB\xBF",
    std::string(1, '\0'),
    "{",
    "}",
    "{}",
    ",",
    ",,",
    "x",
    "1",
};

std::string random_text(std::mt19937& random, size_t fragment_count) {
  std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
  std::string text;
  for (size_t i = 0; i < fragment_count; ++i) text += fragments[pick(random)];
  return text;
}

// What the whole-line path answers for `line`: nothing when it trims to empty.
std::optional<int32_t> whole_line_answer(std::string_view line) {
  const std::string_view set = triangular::trim(line);
  if (set.empty()) return std::nullopt;
  return triangular::triangle_index(set);
}

std::optional<int32_t> scanned_answer(std::string_view line, size_t piece_size) {
  triangular::LineScan scan;
  for (size_t at = 0; at < line.size(); at += piece_size) scan.add(line.substr(at, piece_size));
  scan.finish();
  if (scan.trimmed_empty()) return std::nullopt;
  return scan.answer();
}

std::optional<int32_t> scanned_in_two(std::string_view line, size_t cut) {
  triangular::LineScan scan;
  scan.add(line.substr(0, cut));
  if (cut < line.size()) scan.add(line.substr(cut));
  scan.finish();
  if (scan.trimmed_empty()) return std::nullopt;
  return scan.answer();
}

void expect_scan_as_whole_line(const std::string& line) {
  const std::optional<int32_t> expected = whole_line_answer(line);
  for (const size_t piece_size : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, line.size() + 1}) {
    ASSERT_EQ(scanned_answer(line, piece_size), expected)
        << "pieces of " << piece_size << " of \"" << line << "\"";
  }
  // Every cut of a short line; near both ends of a long one, where the trimming is.
  for (size_t cut = 1; cut < line.size(); ++cut) {
    if (cut == 8 && line.size() > 16) cut = line.size() - 8;
    ASSERT_EQ(scanned_in_two(line, cut), expected) << "cut at " << cut << " of \"" << line << "\"";
  }
}

TEST(LineScan, AnswersAsTheWholeLineOnHostileLines) {
  using namespace std::string_literals;
  const std::string table[] = {
      "{}",
      "{}\n",
      "  {}  \n",
      "{ }",
      "\xC2\xA0{}\xE2\x80\xA8\n",
      "\xE2\x80{}",
      "{}\xE2\x80",
      "x\xE2\xC2\xA0",
      "x\xF0\xE2\x80\x80",
      "\xC2\xA0\xA0{}",
      " \xA0",
      "\xE2\x80\x80\x80{}",
      "{}\xC2\xA0\xA0",
      "{}\xC2\xC2\xA0",
      "\xE3\x80\x80",
      "\xE3\x80",
      " \xE3\x80",
      "{}\0"s,
      "\0{}"s,
      ",",
      ",,,\xC2\xA0",
      "{}}",
      "{{}",
      "}{",
      "{\xC2\xA0}",
      std::string(70000, ' ') + "{}" + std::string(70000, ' '),
      std::string(3000, ',') + "\xE3\x80\x80\xE3\x80\x80",
      "{" + std::string(5000, ',') + "}\n",
      "," + std::string(4079, 'x') + std::string(17, ','),
  };
  for (const std::string& line : table) expect_scan_as_whole_line(line);
  std::mt19937 random(20261221);
  for (int round = 0; round < 20000; ++round) {
    expect_scan_as_whole_line(random_text(random, 1 + static_cast<size_t>(round % 9)));
  }
}

// The answers of the whole-line path for `text`, one line feed after each.
std::string whole_line_answers(std::string_view text) {
  std::string answers;
  while (true) {
    const size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed == std::string_view::npos ? text.size() : feed + 1);
    text.remove_prefix(line.size());
    const std::optional<int32_t> answer = whole_line_answer(line);
    if (!answer) return answers;
    answers += std::to_string(*answer) + "\n";
  }
}

struct SetsRun {
  int status = 0;
  std::string out;
  std::string err;
};

SetsRun run_answer_sets(line_reader::ByteSource source, size_t block_size) {
  const int fd = ::memfd_create("triangular-out", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  std::ostringstream err;
  SetsRun run;
  run.status = triangular::answer_sets(std::move(source), fd, err, block_size);
  run.err = err.str();
  std::string out(static_cast<size_t>(::lseek(fd, 0, SEEK_CUR)), '\0');
  EXPECT_EQ(::pread(fd, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
  ::close(fd);
  run.out = out;
  return run;
}

TEST(AnswerSets, StreamsAsTheWholeLinePathAcrossReadBlocks) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    // Lines that trim to empty are rare enough that most texts run to their end.
    std::string text;
    const int lines = 1 + round % 6;
    for (int line = 0; line < lines; ++line) {
      text += 'x';
      text += random_text(random, static_cast<size_t>(round % 7));
      text += '\n';
    }
    text += random_text(random, static_cast<size_t>(round % 5));
    const std::string expected = whole_line_answers(text);
    for (const size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}}) {
      const SetsRun run = run_answer_sets(line_reader::text_source(text), block);
      ASSERT_EQ(run.status, 0) << run.err;
      ASSERT_EQ(run.out, expected) << "block " << block << " text \"" << text << "\"";
    }
  }
}

// The answers of the read loop that goes piece by piece, each line through
// `LineScan`: the plain path that answering whole lines on the block replaces.
std::string piece_by_piece_answers(const std::string& text, size_t block_size) {
  line_reader::LineReader reader(line_reader::text_source(text), block_size);
  std::string answers;
  while (true) {
    triangular::LineScan scan;
    line_reader::Piece piece;
    while (reader.next_piece(piece) == line_reader::Status::line) {
      scan.add(piece.bytes);
      if (piece.ends_line) break;
    }
    scan.finish();
    if (scan.trimmed_empty()) return answers;
    answers += std::to_string(scan.answer());
    answers += '\n';
  }
}

// A line of a set of up to 25 numbers, with hostile fragments at both ends now
// and then, and a carriage return before the line feed now and then.
std::string decorated_set(std::mt19937& random) {
  std::string line;
  if (random() % 3 == 0) line += fragments[random() % fragments.size()];
  if (random() % 8 == 0) {
    line += "{}";
  } else {
    line += '{';
    for (int i = static_cast<int>(random() % 26); i > 0; --i) {
      line += std::to_string(random() % 1'000'000);
      if (i > 1) line += ',';
    }
    line += '}';
  }
  if (random() % 3 == 0) line += fragments[random() % fragments.size()];
  if (random() % 4 == 0) line += '\r';
  line += '\n';
  return line;
}

void expect_answers_as_plain_paths(const std::string& text) {
  const std::string expected = whole_line_answers(text);
  for (const size_t block : {size_t{1}, size_t{5}, size_t{63}, size_t{64}, size_t{65}, size_t{130},
                             size_t{4096}, line_reader::LineReader::default_block_size}) {
    ASSERT_EQ(piece_by_piece_answers(text, block), expected)
        << "block " << block << " text \"" << text << "\"";
    const SetsRun run = run_answer_sets(line_reader::text_source(text), block);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out, expected) << "block " << block << " text \"" << text << "\"";
  }
}

TEST(AnswerSets, WholeLinesOnTheBlockAnswerAsThePiecePath) {
  using namespace std::string_literals;
  std::string long_line(70002, ',');
  long_line.front() = '{';
  long_line.back() = '}';
  const std::string table[] = {
      "{1,2}\n{}\n  {}  \n\t{}\r\n\xC2\xA0{}\xE3\x80\x80\n{1}",
      "{1,2}\n\n{1}\n",
      "{1,2}\n \t\r\n{1}\n",
      "{1,2}\n\xE2\x80\x80\n{1}\n",
      "\xE2\x80{}\n{}\xE2\x80\n\xC2{}\xC2\n{}\xA0\n{},\n",
      "{}\0\n\0{}\n"s,
      "{}",
      "{}\n",
      "{,\n{x\n}{\n{{\n}}\n",
      "\n",
      ",,,\n,\n",
      "x\ny\n",
      std::string(63, ',') + "\n" + std::string(64, ',') + "\n" + std::string(65, ',') + "\n",
      long_line + "\n" + long_line + "\r\n{}\n" + long_line,
      std::string(100, '\n'),
  };
  for (const std::string& text : table) expect_answers_as_plain_paths(text);
  std::mt19937 random(2026);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int lines = 1 + static_cast<int>(random() % 40);
    for (int line = 0; line < lines; ++line) text += decorated_set(random);
    // Without its line feed, or cut inside a character, now and then.
    if (round % 3 == 0) text.pop_back();
    if (round % 5 == 0) text += "{1,\xE2\x80";
    expect_answers_as_plain_paths(text);
  }
}

// A source that hands out `text`, then fails as `fail` does.
template <class Fail>
line_reader::ByteSource failing_after(std::string text, Fail fail) {
  line_reader::ByteSource rest = line_reader::text_source(std::move(text));
  return [rest, fail](std::span<char> into) mutable -> line_reader::ReadResult {
    const line_reader::ReadResult read = rest(into);
    return read.count > 0 ? read : fail();
  };
}

// A socket that keeps each write apart: the writes that reach its other end, by
// their sizes.
struct WriteRecorder {
  int fds[2] = {-1, -1};
  WriteRecorder() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0); }
  ~WriteRecorder() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  int fd() const { return fds[0]; }
  std::vector<size_t> sizes() const {
    std::vector<size_t> sizes;
    std::vector<char> record(1 << 16);
    ssize_t count;
    while ((count = ::recv(fds[1], record.data(), record.size(), MSG_DONTWAIT)) > 0) {
      sizes.push_back(static_cast<size_t>(count));
    }
    return sizes;
  }
};

// The writes when every answer goes to an output buffer of the program's size by
// itself.
std::vector<size_t> one_answer_at_a_time_writes(std::string_view answers) {
  const WriteRecorder recorder;
  {
    output_buffer::OutputBuffer out(8192, recorder.fd());
    while (!answers.empty()) {
      const size_t end = answers.find('\n') + 1;
      EXPECT_TRUE(out.write(answers.substr(0, end)));
      answers.remove_prefix(end);
    }
    EXPECT_TRUE(out.flush());
  }
  return recorder.sizes();
}

TEST(AnswerSets, GatheredAnswersReachTheOutputInTheSameWrites) {
  std::string ones;
  for (int line = 0; line < 9000; ++line) ones += "{1}\n";
  std::string mixed;
  std::mt19937 random(99);
  for (int line = 0; line < 6000; ++line) {
    const int count = random() % 50 == 0 ? 5050 : static_cast<int>(random() % 30);
    mixed += '{';
    mixed += std::string(static_cast<size_t>(count), ',');
    mixed += "}\n";
  }
  for (const std::string& text : {ones, mixed, ones + "\n{1}\n", mixed + ones}) {
    const std::vector<size_t> expected = one_answer_at_a_time_writes(whole_line_answers(text));
    ASSERT_GT(expected.size(), 1u);
    const WriteRecorder recorder;
    std::ostringstream err;
    ASSERT_EQ(triangular::answer_sets(line_reader::text_source(text), recorder.fd(), err), 0) << err.str();
    EXPECT_EQ(recorder.sizes(), expected);
  }
}

TEST(AnswerSets, AFailureKeepsTheAnswersAlreadyProduced) {
  const SetsRun memory = run_answer_sets(
      failing_after("{1,2}\n{1}\n,,,", []() -> line_reader::ReadResult { throw std::bad_alloc(); }), 4);
  EXPECT_EQ(memory.status, 1);
  EXPECT_EQ(memory.out, "2\n1\n");
  EXPECT_EQ(memory.err, "Error: could not allocate memory: Cannot allocate memory\n");

  const SetsRun read = run_answer_sets(failing_after("{1,2}\n{1}\n,,,",
                                                     []() {
                                                       return line_reader::ReadResult{0, EIO};
                                                     }),
                                       4);
  EXPECT_EQ(read.status, 1);
  EXPECT_EQ(read.out, "2\n1\n");
  EXPECT_EQ(read.err, "Error: could not read standard input: Input/output error\n");
}

}  // namespace
