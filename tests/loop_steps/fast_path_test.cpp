// The fast reading and walk against the plain ones they replaced, on random and
// hostile inputs: the same numbers or the same failed check, the same rest of the
// stream left unread, the same cost or the same failed check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <iterator>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "common/failed_check.h"
#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"
#include "tests/loop_steps/plain_loop_steps.h"

namespace {

using loop_steps::LoopTest;
using loop_steps::TextCheck;
using loop_steps::WorkCheck;

// A stream buffer that hands out its text `block` characters at a time, so that the
// reading meets the ends of its get area; with `block` 0 it keeps no get area at
// all. With `fail_at` set, reading past that many characters throws `Error`.
template <class Error = std::runtime_error>
class BlockBuffer : public std::streambuf {
 public:
  BlockBuffer(std::string text, size_t block, size_t fail_at = std::string::npos)
      : text_(std::move(text)), block_(block), fail_at_(fail_at) {}

 protected:
  int_type underflow() override {
    if (block_ > 0 && gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (block_ > 0 && gptr() != nullptr) at_ += static_cast<size_t>(egptr() - eback());
    if (at_ >= fail_at_) throw_error();
    if (at_ >= text_.size()) return traits_type::eof();
    if (block_ == 0) return traits_type::to_int_type(text_[at_]);
    const size_t count = std::min({block_, text_.size() - at_, fail_at_ - at_});
    char* first = text_.data() + at_;
    setg(first, first, first + count);
    return traits_type::to_int_type(*first);
  }

  int_type uflow() override {
    if (block_ > 0) return std::streambuf::uflow();
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++at_;
    return c;
  }

 public:
  // What is left unread.
  std::string rest() const {
    const size_t taken = block_ > 0 && gptr() != nullptr ? at_ + static_cast<size_t>(gptr() - eback()) : at_;
    return text_.substr(std::min(taken, text_.size()));
  }

 private:
  static void throw_error() {
    if constexpr (std::is_same_v<Error, std::bad_alloc>) {
      throw std::bad_alloc();
    } else {
      throw Error("the input failed");
    }
  }

  std::string text_;
  size_t block_;
  size_t fail_at_;
  size_t at_ = 0;  // where the get area starts in `text_`; without one, what is taken
};

// The outcome of a reading: the numbers, or the check that failed.
struct Reading {
  bool failed = false;
  TextCheck check{};
  LoopTest test;
};

bool operator==(const Reading& a, const Reading& b) {
  if (a.failed || b.failed) return a.failed == b.failed && a.check == b.check;
  return a.test.n == b.test.n && a.test.starts == b.test.starts && a.test.targets == b.test.targets;
}

template <class Read>
Reading reading(Read read, std::istream& in) {
  try {
    return Reading{false, {}, read(in)};
  } catch (const failed_check::Failure<TextCheck>& failure) {
    return Reading{true, failure.id, {}};
  }
}

std::string describe(const Reading& r) {
  if (r.failed) return "check " + std::to_string(static_cast<int>(r.check));
  std::string text = "n " + std::to_string(r.test.n) + ", " + std::to_string(r.test.starts.size()) + " rules";
  return text;
}

// What a reading has left of `in`.
std::string rest_of(std::istream& in) {
  in.clear();
  std::string rest;
  for (char c; in.get(c);) rest += c;
  return rest;
}

// Text drawn from the characters that matter to the reading: digits, every white
// space, braces, separators, signs, bytes above 127 and the zero byte.
std::string hostile_text(std::mt19937& random, size_t length) {
  static const std::string alphabet =
      std::string("0123456789012345678901234567 \t\n\v\f\r  }}}{,,-+x\xff\xb1") + '\0';
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    switch (random() % 40) {
      case 0:
        text += std::string(random() % 30, static_cast<char>('0' + random() % 10));  // runs past the largest
        break;
      case 1:
        text += " } ";
        break;
      case 2:
        text += "2147483647";
        break;
      case 3:
        text += "2147483648";
        break;
      default:
        text += alphabet[random() % alphabet.size()];
    }
  }
  return text;
}

std::vector<std::string> reading_cases() {
  std::vector<std::string> cases = {
      "",
      "}",
      " } ",
      "{0, 10 }",
      "{0, 10 }x",
      "{0, 10 }} }",
      "{0, 10 } 7 8",
      "{0, 10, 3, 5 }\n",
      "0 1 0 }",
      "{0, 2147483647 }",
      "{0, 2147483648 }",
      "{0, 1 0 }",
      "{0, 10",
      "{0, 10 x}",
      "{0,\xc3\xa9"
      "10\xff }",
      "{0, 10 }\t",
      "{0, 10 }\r\n",
      "{0, 10,}}",
      "{0 , 1" + std::string(100, '0') + " }",
      std::string("{0,") + '\0' + "5 }",
      "{0, 10 } {0, 20 }",
      "{0, 10, 3, 5, 2147483648, 7, 8 }",
  };
  std::mt19937 random(20261221);
  for (int i = 0; i < 3000; ++i) cases.push_back(hostile_text(random, random() % 60));
  for (int i = 0; i < 50; ++i) cases.push_back(hostile_text(random, 20000 + random() % 20000));
  return cases;
}

TEST(FastReading, AgreesWithThePlainReadingAndLeavesTheSameRest) {
  for (const std::string& text : reading_cases()) {
    std::istringstream plain_in(text);
    const Reading expected = reading(loop_steps::plain::read_loop_test, plain_in);
    const std::string expected_rest = rest_of(plain_in);

    std::istringstream fast_in(text);
    const Reading got = reading(loop_steps::read_loop_test, fast_in);
    const std::string rest = rest_of(fast_in);
    ASSERT_TRUE(got == expected) << "text \"" << text << "\": " << describe(got) << " for "
                                 << describe(expected);
    ASSERT_EQ(rest, expected_rest) << "text \"" << text << "\"";
  }
}

TEST(FastReading, BuffersOfEveryBlockSizeGiveTheSameNumbersAndRest) {
  const std::vector<std::string> cases = reading_cases();
  for (size_t c = 0; c < cases.size(); c += 7) {
    std::istringstream plain_in(cases[c]);
    const Reading expected = reading(loop_steps::plain::read_loop_test, plain_in);
    const std::string expected_rest = rest_of(plain_in);
    for (const size_t block : {0, 1, 2, 3, 7, 64}) {
      BlockBuffer<> buffer(cases[c], block);
      std::istream in(&buffer);
      const Reading got = reading(loop_steps::read_loop_test, in);
      ASSERT_TRUE(got == expected) << "text \"" << cases[c] << "\", block " << block << ": " << describe(got);
      ASSERT_EQ(buffer.rest(), expected_rest) << "text \"" << cases[c] << "\", block " << block;
    }
  }
}

// A read error counts as the input ending; a failed memory request is not hidden.
TEST(FastReading, StreamFailuresEndTheReadingAsThePlainOneDoes) {
  const std::string text = "{0, 10, 3, 5 }";
  for (size_t fail_at = 0; fail_at <= text.size(); ++fail_at) {
    for (const size_t block : {0, 1, 4}) {
      BlockBuffer<> plain_buffer(text, block, fail_at);
      std::istream plain_in(&plain_buffer);
      const Reading expected = reading(loop_steps::plain::read_loop_test, plain_in);
      BlockBuffer<> buffer(text, block, fail_at);
      std::istream in(&buffer);
      EXPECT_TRUE(reading(loop_steps::read_loop_test, in) == expected) << "failing at " << fail_at;

      BlockBuffer<std::bad_alloc> plain_starved(text, block, fail_at);
      std::istream plain_starved_in(&plain_starved);
      BlockBuffer<std::bad_alloc> starved(text, block, fail_at);
      std::istream starved_in(&starved);
      EXPECT_THROW(loop_steps::plain::read_loop_test(plain_starved_in), std::bad_alloc) << fail_at;
      EXPECT_THROW(loop_steps::read_loop_test(starved_in), std::bad_alloc) << fail_at;
    }
  }
}

// The outcome of a walk: its cost, or the check that failed.
struct Walk {
  bool failed = false;
  WorkCheck check{};
  int64_t cost = 0;
  bool operator==(const Walk&) const = default;
};

template <class Work>
Walk walk(Work work, int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets) {
  try {
    return Walk{false, {}, work(n, starts, targets)};
  } catch (const failed_check::Failure<WorkCheck>& failure) {
    return Walk{true, failure.id, 0};
  }
}

struct Rules {
  int32_t n;
  std::vector<int32_t> starts;
  std::vector<int32_t> targets;
};

// Positions drawn from a small range (repeated starts, chains, loops, rules at 0
// and n), from a wide one, and from the top of the 32-bit range. The reading
// delivers no negative position.
int32_t position(std::mt19937& random, int shape, int32_t n) {
  switch (shape) {
    case 0:
      return static_cast<int32_t>(random() % 24);
    case 1:
      return static_cast<int32_t>(random() % 2147483648U);
    case 2: {
      const int32_t near[] = {0,          1,         n, n == 0 ? 0 : n - 1, n == 2147483647 ? n : n + 1,
                              2147483646, 2147483647};
      return random() % 2 == 0 ? near[random() % std::size(near)] : static_cast<int32_t>(random() % 24);
    }
    default:
      return static_cast<int32_t>(2147483647 - random() % 24);
  }
}

std::string describe(const Rules& rules) {
  std::string text = "n " + std::to_string(rules.n) + ", rules";
  for (size_t i = 0; i < rules.starts.size(); ++i) {
    text += " (" + std::to_string(rules.starts[i]) + ", " + std::to_string(rules.targets[i]) + ")";
  }
  return text;
}

Rules random_rules(std::mt19937& random) {
  const int shape = static_cast<int>(random() % 4);
  const int32_t ns[] = {0, 5, 12, 23, 2147483647, 2147483640};
  Rules rules{
      shape == 1 ? static_cast<int32_t>(random() % 2147483648U) : ns[random() % std::size(ns)], {}, {}};
  const size_t m = random() % (random() % 8 == 0 ? 400 : 12);
  for (size_t i = 0; i < m; ++i) {
    rules.starts.push_back(position(random, shape, rules.n));
    // Targets that name a start, so that chains and loops are common.
    const bool chain = i > 0 && random() % 3 == 0;
    rules.targets.push_back(chain ? rules.starts[random() % i] : position(random, shape, rules.n));
  }
  return rules;
}

TEST(FastWork, AgreesWithThePlainWalk) {
  std::mt19937 random(1221);
  int answered = 0;
  int looped = 0;
  int failed = 0;
  for (int round = 0; round < 40000; ++round) {
    const Rules rules = random_rules(random);
    const Walk expected = walk(loop_steps::plain::work, rules.n, rules.starts, rules.targets);
    const Walk got = walk(loop_steps::work, rules.n, rules.starts, rules.targets);
    ASSERT_EQ(got, expected) << "round " << round << ": " << describe(rules) << " gives "
                             << (got.failed ? "a failed check" : std::to_string(got.cost));
    answered += !expected.failed && expected.cost != -1 ? 1 : 0;
    looped += !expected.failed && expected.cost == -1 ? 1 : 0;
    failed += expected.failed ? 1 : 0;
  }
  // The draw reaches every outcome.
  EXPECT_GT(answered, 1000);
  EXPECT_GT(looped, 1000);
  EXPECT_GT(failed, 1000);
}

// Large inputs of the shapes that the sort meets: keys spread evenly, all equal,
// crowded into a small range with one far away, already in order, and chains in
// shuffled order.
TEST(FastWork, AgreesWithThePlainWalkOnLargeInputs) {
  std::mt19937 random(77);
  const size_t m = 200'000;
  Rules spread{2147483647, {}, {}};
  Rules equal{2147483647, {}, {}};
  Rules crowded{2147483647, {}, {}};
  Rules forward{2147483647, {}, {}};
  std::vector<std::pair<int32_t, int32_t>> chained;
  for (size_t i = 0; i < m; ++i) {
    spread.starts.push_back(static_cast<int32_t>(random() % 2147483646U));
    spread.targets.push_back(static_cast<int32_t>(random() % 2147483646U));
    equal.starts.push_back(7);
    equal.targets.push_back(static_cast<int32_t>(random() % 100));
    crowded.starts.push_back(i + 1 == m ? 2147483000 : static_cast<int32_t>(random() % 5000));
    crowded.targets.push_back(static_cast<int32_t>(random() % 5000));
    forward.starts.push_back(static_cast<int32_t>(2000 * i + 1));
    forward.targets.push_back(static_cast<int32_t>(2000 * i + (random() % 8 == 0 ? 2001 : 1000)));
    chained.emplace_back(3 * i + 1,
                         random() % 4 == 0 ? 3 * i + 4 : 3 * i + 2);  // a quarter to the next start
  }
  std::shuffle(chained.begin(), chained.end(), random);
  Rules chains{2147483647, {}, {}};
  for (const auto& [start, target] : chained) {
    chains.starts.push_back(start);
    chains.targets.push_back(target);
  }
  for (const Rules* rules : {&spread, &equal, &crowded, &forward, &chains}) {
    EXPECT_EQ(walk(loop_steps::work, rules->n, rules->starts, rules->targets),
              walk(loop_steps::plain::work, rules->n, rules->starts, rules->targets));
  }
}

}  // namespace
