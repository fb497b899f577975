/*
 * Checks the parts of the ride splitter one by one, then together. Letter casing, its random
 * engine, the divisor and the label distance are held to fixed tables, and the split to worked
 * walks and to the properties of a greedy split. Reading and writing are compared with plain
 * stream extraction and formatted output. The last test sends random text through read_test,
 * split_walk and write_answer; fixed seeds make a failure repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rides/rides.h"

namespace rides {

// Sits in the namespace of Edge so that argument-dependent lookup finds it from inside GoogleTest
// and std::vector's comparison; the unnamed namespace below would hide it from them.
bool operator==(const Edge& a, const Edge& b) {
  return a.modulus == b.modulus && a.from_pos == b.from_pos && a.to_pos == b.to_pos;
}

}  // namespace rides

namespace {

using rides::Edge;

TEST(ShuffleCases, CasingForAFixedSeed) {
  struct Seeded {
    uint32_t seed;
    const char* ride;        // "Tarno", the first five draws
    const char* impossible;  // "Impossible", the next ten
    const char* mixed;       // "Tarno-1 2!": other characters use their draws too
  };
  const Seeded table[] = {
      {5489, "tArnO", "imPoSSiBLe", "tarno-1 2!"},
      {0, "tarno", "impOssIBLe", "TaRNO-1 2!"},
      {4294967295u, "TArno", "impOSsiblE", "taRno-1 2!"},
      {20261221, "tArno", "ImPoSsiBLe", "TARno-1 2!"},
  };
  for (const Seeded& s : table) {
    // One engine serves the three calls, so their order matters: the words take the case choices 1
    // to 5, 6 to 15 and 16 to 25, and dropping a call would shift those after it.
    rides::CaseEngine rng(s.seed);
    EXPECT_EQ(rides::shuffle_cases("Tarno", rng), s.ride) << s.seed;
    EXPECT_EQ(rides::shuffle_cases("Impossible", rng), s.impossible) << s.seed;
    EXPECT_EQ(rides::shuffle_cases("Tarno-1 2!", rng), s.mixed) << s.seed;
  }
}

TEST(ShuffleCases, ChangesOnlyAsciiLetters) {
  rides::CaseEngine rng(1);
  // The signs @, [, ` and { sit right beside A, Z, a and z, so a range test that is off by one
  // would alter them. The last three bytes are negative where char is signed.
  const std::string text = "-09 @[`{\xC3\xA9\xFF";
  EXPECT_EQ(rides::shuffle_cases(text, rng), text);
}

TEST(CaseEngine, SameOutputsAsTheStandardMt19937) {
  for (const uint32_t seed : {0u, 1u, 5489u, 20261221u, 2147483648u, 4294967295u}) {
    std::mt19937 standard(seed);
    rides::CaseEngine engine(seed);
    // Several regenerations of the 624-word state.
    for (int draw = 0; draw < 10000; ++draw) ASSERT_EQ(engine(), standard()) << seed << " draw " << draw;
  }
}

// Hands out the listed values, as the engine would its outputs.
struct ScriptedEngine {
  std::vector<uint32_t> values;
  size_t drawn = 0;
  // A draw past the script throws std::out_of_range, so a choice that draws too often fails its
  // test instead of reading beyond the vector.
  uint32_t operator()() { return values.at(drawn++); }
};

TEST(CaseChoice, DrawsAgainOnTheTwoTopValuesAndDividesBy2147483647) {
  struct Draws {
    std::vector<uint32_t> values;
    uint32_t choice;
    size_t drawn;
  };
  // A choice is the value divided by 2147483647, rounded down: 2147483646 gives 0 and 4294967293
  // gives 1. The two top values would give 2, so they are dropped; the last row drops three before
  // 3000000000 gives 1 on the fourth draw.
  const Draws table[] = {
      {{0}, 0, 1},
      {{2147483646}, 0, 1},
      {{2147483647}, 1, 1},
      {{4294967293u}, 1, 1},
      {{4294967294u, 5}, 0, 2},
      {{4294967295u, 4294967294u, 4294967295u, 3000000000u}, 1, 4},
  };
  for (const Draws& d : table) {
    ScriptedEngine engine{d.values};
    EXPECT_EQ(rides::case_choice(engine), d.choice) << d.values.front();
    EXPECT_EQ(engine.drawn, d.drawn) << d.values.front();
  }
}

TEST(Gcd, ByEuclid) {
  struct Row {
    uint32_t a, b, gcd;
  };
  const Row table[] = {
      {0, 0, 0},
      {7, 0, 7},
      {0, 9, 9},
      {12, 18, 6},
      {18, 12, 6},
      {2147483648u, 2147483648u, 2147483648u},
      {4294967295u, 4294967294u, 1},
      {4294967295u, 0, 4294967295u},
      {17, 5, 1},
  };
  for (const Row& r : table) EXPECT_EQ(rides::gcd(r.a, r.b), r.gcd) << r.a << " " << r.b;
}

TEST(LabelDistance, IsTheMagnitudeOfTheDifferenceModulo2To32) {
  constexpr int32_t low = std::numeric_limits<int32_t>::min();
  constexpr int32_t high = std::numeric_limits<int32_t>::max();
  struct Row {
    int32_t from, to;
    uint32_t distance;
  };
  // The difference wraps to 32 bits before its magnitude is taken: from high to low it is
  // -4294967295, which wraps to 1. The largest distance, 2147483648, does not fit int32_t, hence
  // the unsigned result.
  const Row table[] = {
      {7, 7, 0},      {-5, 5, 10},    {5, -5, 10},        {0, low, 2147483648u},   {low, 0, 2147483648u},
      {high, low, 1}, {low, high, 1}, {high, low + 1, 2}, {-1, high, 2147483648u}, {low, -1, 2147483647},
  };
  for (const Row& r : table)
    EXPECT_EQ(rides::label_distance(r.from, r.to), r.distance) << r.from << " " << r.to;
}

TEST(SplitWalk, GivesTheRidesInTheOrderOfTheWalk) {
  const std::vector<int32_t> labels{1, 3, 5, 8, 2, 2, 7};
  // The steps of this walk are 2, 2, 3, 6, 0 and 5. The first 3 would bring the divisor 2 down to
  // 1, so the ride ends at stop 3; the next keeps 3 through 3, 6 and 0, until the 5 forces a cut
  // at stop 6.
  EXPECT_EQ(rides::split_walk(labels, 1, 7), (std::vector<Edge>{{2, 1, 3}, {3, 3, 6}, {5, 6, 7}}));
  EXPECT_EQ(rides::split_walk(labels, 7, 1), (std::vector<Edge>{{5, 7, 5}, {3, 5, 3}, {2, 3, 1}}));
  EXPECT_EQ(rides::split_walk(labels, 4, 4), std::vector<Edge>{});
  // Equal stops need no label, so even an empty vector gives an empty list. That differs from
  // nullopt below, where the step from 6 to 7 rules out a split.
  EXPECT_EQ(rides::split_walk({}, 9, 9), std::vector<Edge>{});
  EXPECT_EQ(rides::split_walk(std::vector<int32_t>{1, 3, 6, 7}, 1, 4), std::nullopt);
}

TEST(SplitWalk, RefusesAStopWithoutALabel) {
  const std::vector<int32_t> labels{1, 3, 5};
  const uint32_t top = std::numeric_limits<uint32_t>::max();
  // Stops count from 1, so 0 is outside too. The largest uint32_t would catch a bound check that
  // adds 1 and wraps to 0.
  const std::pair<uint32_t, uint32_t> walks[] = {{0, 2}, {4, 1}, {1, 4}, {3, 0}, {top, 1}, {1, top}};
  for (const auto& [s, t] : walks) {
    EXPECT_THROW(rides::split_walk(labels, s, t), std::out_of_range) << s << " " << t;
  }
  EXPECT_THROW(rides::split_walk({}, 1, 2), std::out_of_range);
}

// The properties of a greedy split: the rides join up from s to t; each ride's
// modulus is the divisor of its differences (2 when all are 0); and no ride could
// take the following step.
void expect_greedy_split(const std::vector<int32_t>& labels, uint32_t s, uint32_t t) {
  const auto distance = [&](uint32_t stop, uint32_t next) {
    return rides::label_distance(labels[stop - 1], labels[next - 1]);
  };
  const std::optional<std::vector<Edge>> edges = rides::split_walk(labels, s, t);
  const auto next = [&](uint32_t stop) { return s < t ? stop + 1 : stop - 1; };
  bool has_step_of_one = false;
  for (uint32_t stop = s; stop != t; stop = next(stop)) has_step_of_one |= distance(stop, next(stop)) == 1;
  // A step of 1 leaves no common divisor above 1, which makes the whole walk impossible. A
  // mismatch ends the helper here, before the rides are read.
  ASSERT_EQ(edges.has_value(), !has_step_of_one);
  if (!edges) return;
  uint32_t expected_from = s;
  for (size_t i = 0; i < edges->size(); ++i) {
    const Edge& edge = (*edges)[i];
    ASSERT_EQ(edge.from_pos, expected_from);
    ASSERT_NE(edge.from_pos, edge.to_pos);
    // Zero is the neutral start, since gcd(0, d) is d. Over equal labels g stays 0, and the
    // comparison below then expects the modulus 2.
    uint32_t g = 0;
    for (uint32_t stop = edge.from_pos; stop != edge.to_pos; stop = next(stop)) {
      g = rides::gcd(g, distance(stop, next(stop)));
    }
    EXPECT_EQ(edge.modulus, std::max(g, 2u));
    // The last ride should end at t, and the stop after t may lie outside the labels.
    if (i + 1 < edges->size()) {
      EXPECT_EQ(rides::gcd(g, distance(edge.to_pos, next(edge.to_pos))), 1u);
    }
    expected_from = edge.to_pos;
  }
  EXPECT_EQ(expected_from, t);
}

TEST(SplitWalk, IsGreedyOnRandomLabels) {
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    const uint32_t n = 2 + rng() % 12;
    // Small multiples of a few primes, so that rides of several steps are common.
    const int32_t unit = std::vector<int32_t>{2, 3, 5, 6}[rng() % 4];
    std::vector<int32_t> labels(n);
    // About one label in nine is raised by 1 to break the common divisor. With unit 5, the labels
    // 10, 25, 21 give steps of 15 and 4 and force a cut; with unit 2, neighbours such as 4 and 5
    // make the walk impossible.
    for (int32_t& label : labels) label = unit * static_cast<int32_t>(rng() % 7) + (rng() % 9 == 0 ? 1 : 0);
    const uint32_t s = 1 + rng() % n;
    const uint32_t t = 1 + rng() % n;
    expect_greedy_split(labels, s, t);
  }
}

std::vector<int32_t> labels_of(const rides::RideTest& test) {
  return {test.labels.begin(), test.labels.end()};
}

TEST(ReadTest, ReadsCountLabelsAndStops) {
  std::istringstream in("4\n10 -4\n16 1 4\n1 junk");
  const rides::RideTest test = rides::read_test(in);
  EXPECT_EQ(labels_of(test), (std::vector<int32_t>{10, -4, 16, 1}));
  EXPECT_EQ(test.s, 4u);
  EXPECT_EQ(test.t, 1u);
}

TEST(ReadTest, WhatIsMissingStaysZero) {
  std::istringstream in("3 7 x 9 1 2");
  const rides::RideTest test = rides::read_test(in);
  EXPECT_EQ(labels_of(test), (std::vector<int32_t>{7, 0, 0}));
  EXPECT_EQ(test.s, 0u);
  EXPECT_EQ(test.t, 0u);
}

// The reading by plain formatted extraction, the reference of the block reading,
// with the state it leaves on the stream.
struct PlainTest {
  std::vector<int32_t> labels;
  uint32_t s = 0;
  uint32_t t = 0;
  std::ios_base::iostate state = std::ios_base::goodbit;
};

PlainTest plain_read_test(const std::string& text) {
  std::istringstream in(text);
  uint32_t n = 0;
  in >> n;
  PlainTest test{std::vector<int32_t>(n, 0)};
  // An overflow stores the nearest limit and sets failbit, after which later extractions leave
  // their targets alone: "2 2147483648 1 1 2" gives the labels 2147483647 and 0, and both stops
  // stay 0.
  for (int32_t& label : test.labels) in >> label;
  in >> test.s >> test.t;
  // The state shows whether the reader met the end: "3 1 2 3 1 3" sets eofbit, while the same text
  // with a space behind it leaves goodbit.
  test.state = in.rdstate();
  return test;
}

void expect_read_as_plain_extraction(const std::string& text) {
  const PlainTest expected = plain_read_test(text);
  std::istringstream in(text);
  const rides::RideTest test = rides::read_test(in);
  EXPECT_EQ(labels_of(test), expected.labels) << text;
  EXPECT_EQ(test.s, expected.s) << text;
  EXPECT_EQ(test.t, expected.t) << text;
  EXPECT_EQ(in.rdstate(), expected.state) << text;
}

TEST(ReadTest, SameAsPlainExtractionOnHostileInputs) {
  for (const char* text : {"",
                           "3",
                           "3 1 2",
                           "3 1 2 3",
                           "3 1 2 3 1",
                           "3 1 2 3 1 3",
                           "3 1 2 3 1 3 ",
                           "2 5 x 1 2",
                           "2 +5 -7 1 2",
                           "2 2147483648 1 1 2",
                           "2 -2147483649 1 1 2",
                           "2 1 2 3 4294967296",
                           "2 1 2 -1 -4294967295",
                           "-0 1 1",
                           "+3 -0 +0 -0 +1 -3",
                           "2 1 - 1 2",
                           "2\v1\f2\r1\t2\n",
                           "2 1 2 1 2\xff",
                           "2 1 2 1 2junk",
                           "0002 0001 -0002 02 01",
                           "2 1 2 1 +"}) {
    expect_read_as_plain_extraction(text);
  }
}

TEST(ReadTest, SameAsPlainExtractionOnRandomInputs) {
  const std::string alphabet = "0123456789012345678901234567890123456789   \n\t+-x";
  std::mt19937 rng(4101);
  for (int round = 0; round < 5000; ++round) {
    std::string text = std::to_string(rng() % 6) + " ";
    for (size_t i = rng() % 30; i > 0; --i) text += alphabet[rng() % alphabet.size()];
    expect_read_as_plain_extraction(text);
  }
}

TEST(ReadTest, CountAboveTheLimitIsAFailedMemoryRequest) {
  std::istringstream at_limit_plus_one("1073741824 1 1");
  EXPECT_THROW(rides::read_test(at_limit_plus_one), std::bad_alloc);
  std::istringstream largest("4294967295 1 1");
  EXPECT_THROW(rides::read_test(largest), std::bad_alloc);
}

// Folds the case away, so that shuffled letters can be compared with fixed text. std::tolower is
// undefined for negative values other than EOF, hence the unsigned char.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A ride as the stream's formatted output writes it, in lower case: the reference
// of the line formatted in place.
std::string plain_ride(Edge edge) {
  std::ostringstream out;
  out << "tarno" << '-' << edge.modulus << ' ' << edge.from_pos << ' ' << edge.to_pos;
  return out.str();
}

TEST(WriteRide, SameAsFormattedOutput) {
  const uint32_t top = std::numeric_limits<uint32_t>::max();
  // The numbers sit where the count of digits changes, such as 9, 10 and 100, or 999999999 and
  // 1000000000. Zero still needs one digit.
  const Edge edges[] = {
      {2, 1, 2}, {2, 0, 0}, {top, top, top}, {2147483648u, 1000000000, 999999999}, {10, 9, 100}};
  for (const Edge& edge : edges) {
    std::ostringstream out;
    out << edge;
    EXPECT_EQ(lower(out.str()), plain_ride(edge));
  }
}

TEST(WriteAnswer, SameAsFormattedOutputOnRandomWalks) {
  std::mt19937 rng(4102);
  for (int round = 0; round < 500; ++round) {
    const uint32_t n = 1 + rng() % 40;
    std::string text = std::to_string(n);
    // Multiples of 2 and 3 with the odd extreme label, so that rides of several
    // steps, impossible walks and large moduli all come up.
    for (uint32_t stop = 0; stop < n; ++stop) {
      const int64_t label =
          rng() % 10 == 0 ? int64_t{-2147483647} - rng() % 2 : (rng() % 2 + 2) * int64_t(rng() % 50);
      text += ' ';
      text += std::to_string(label);
    }
    for (int stop = 0; stop < 2; ++stop) {
      text += ' ';
      text += std::to_string(1 + rng() % n);
    }
    std::istringstream in(text);
    const rides::RideTest test = rides::read_test(in);
    std::string expected;
    // This asks for a value, not for rides: equal stops give an empty list and an empty text,
    // nullopt the word without a line feed. For "2 6 9 1 2" the single step is 3, so the line is
    // "tarno-3 1 2".
    if (const auto walk = rides::split_walk(test.labels, test.s, test.t)) {
      for (const Edge& edge : *walk) {
        expected += plain_ride(edge);
        expected += '\n';
      }
    } else {
      expected = "impossible";
    }
    std::ostringstream out;
    rides::write_answer(out, test);
    EXPECT_EQ(lower(out.str()), expected) << text;
  }
}

}  // namespace
