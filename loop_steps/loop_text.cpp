#include "loop_steps/loop_text.h"

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <new>
#include <streambuf>

#include "common/failed_check.h"
#include "common/white_space.h"

namespace loop_steps {
namespace {

using Traits = std::char_traits<char>;

bool is_digit(int c) { return c >= '0' && c <= '9'; }

constexpr int64_t largest = std::numeric_limits<int32_t>::max();

// The numbers of the joined, filtered text, in order: the first, n, then
// alternately a rule start and a rule target.
class NumberList {
 public:
  explicit NumberList(LoopTest& test) : test_(test) {}

  // A run of digits with value `value`. A run too large ends the list: it and every
  // number after it are dropped.
  void add_run(int64_t value) {
    if (ended_ || value > largest) {
      ended_ = true;
      return;
    }
    const auto number = static_cast<int32_t>(value);
    if (count_ == 0) {
      first_ = number;
    } else if (count_ == 1) {
      test_.n = number;
    } else if (count_ % 2U == 0) {
      test_.starts.push_back(number);
    } else {
      test_.targets.push_back(number);
    }
    ++count_;
  }

  void check() const {
    failed_check::require(count_ % 2U == 0, TextCheck::even_count);
    failed_check::require(count_ >= 2U, TextCheck::two_numbers);
    failed_check::require(first_ == 0, TextCheck::first_zero);
  }

 private:
  LoopTest& test_;
  size_t count_ = 0;
  int32_t first_ = 0;
  bool ended_ = false;
};

// The pieces up to and including the "}" piece, character by character, with the
// runs of digits handed to a `NumberList`. As formatted extraction does, a piece
// ends at white space or at the end of the input, and only a piece that is exactly
// "}" ends the reading. Since the pieces are joined, white space between them joins
// the digits on either side; any other character ends a run.
class PieceScanner {
 public:
  explicit PieceScanner(NumberList& numbers) : numbers_(numbers) {}

  // Takes the characters from `first` on; returns where the "}" piece has ended
  // (the white space after it, which is not taken), or `last`. The state is held in
  // locals while scanning: a character read may alias any member.
  const char* scan(const char* first, const char* last) {
    At at = at_;
    int64_t run = run_;
    const char* p = first;
    while (p != last) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (is_digit(c)) {
        // The run's digits in this block at once. The value is kept just above the
        // largest number once past it, so that a long run cannot overflow.
        at = At::piece;
        int64_t value = std::max<int64_t>(run, 0);
        for (; p != last && is_digit(static_cast<unsigned char>(*p)); ++p) {
          value = std::min(value * 10 + (*p - '0'), largest + 1);
        }
        run = value;
        continue;
      }
      if (white_space::is_stream_space(c)) {
        if (at == At::brace) break;
        at = At::between;
      } else {
        at = at == At::between && c == '}' ? At::brace : At::piece;
        if (run >= 0) numbers_.add_run(run);
        run = no_run;
      }
      ++p;
    }
    at_ = at;
    run_ = run;
    return p;
  }

  // At the end of the input: whether the last piece is the "}" piece.
  bool ended_on_brace() const { return at_ == At::brace; }

 private:
  enum class At {
    between,  // in white space, or before the first piece
    piece,    // in a piece
    brace,    // in a piece that so far is exactly "}"
  };
  static constexpr int64_t no_run = -1;

  NumberList& numbers_;
  At at_ = At::between;
  int64_t run_ = no_run;  // the value of the run of digits being read
};

// Scans the stream buffer's contents a block at a time: each block is what the
// buffer already holds, so taking it reads nothing more from the input, and the
// rest of the block after the "}" piece goes back. A buffer without a get area is
// taken a character at a time. False when the input ends first.
bool scan_pieces(std::streambuf& buffer, NumberList& numbers) {
  PieceScanner scanner(numbers);
  std::array<char, 8192> block;
  while (true) {
    const Traits::int_type next = buffer.sgetc();
    if (Traits::eq_int_type(next, Traits::eof())) return scanner.ended_on_brace();
    const std::streamsize held = buffer.in_avail();
    if (held <= 0) {
      const char c = Traits::to_char_type(next);
      if (scanner.scan(&c, &c + 1) == &c) return true;
      buffer.sbumpc();
      continue;
    }
    const std::streamsize count = buffer.sgetn(block.data(), std::min<std::streamsize>(held, block.size()));
    const char* last = block.data() + count;
    const char* end = scanner.scan(block.data(), last);
    if (end != last) {
      while (last != end) buffer.sputbackc(*--last);
      return true;
    }
  }
}

// Whether the pieces up to "}" could be read. A read error of the stream's buffer
// shows as an exception; like formatted extraction, the reading counts it as the
// input failing, but a memory request that cannot be met goes on as what it is.
bool read_pieces(std::istream& in, NumberList& numbers) {
  if (!in.good() || in.rdbuf() == nullptr) return false;
  try {
    return scan_pieces(*in.rdbuf(), numbers);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return false;
  }
}

}  // namespace

LoopTest read_loop_test(std::istream& in) {
  LoopTest test;
  NumberList numbers(test);
  failed_check::require(read_pieces(in, numbers), TextCheck::piece_read);
  numbers.check();
  return test;
}

}  // namespace loop_steps
