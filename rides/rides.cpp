#include "rides/rides.h"

#include <ext/stdio_sync_filebuf.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "rides/integer_reader.h"

namespace rides {
namespace {

constexpr std::string_view ride_word = "Tarno";
constexpr std::string_view impossible_word = "Impossible";
constexpr const char* stop_outside_labels = "the walk needs the label of a stop outside 1 .. n";

// The longest ride line: the word, "-", three numbers of up to ten digits, two
// blanks and the line end.
constexpr size_t longest_ride_line = ride_word.size() + 1 + 3 * 10 + 2 + 1;

// The label of stop `stop` (1-based), refusing any stop without one.
int32_t label_of(std::span<const int32_t> labels, uint32_t stop) {
  if (stop == 0 || stop > labels.size()) throw std::out_of_range(stop_outside_labels);
  return labels[stop - 1];
}

uint32_t clock_seed() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
  return static_cast<uint32_t>(nanoseconds);
}

// ASCII letters differ from their other case in bit 5 alone. The choice is a coin
// toss, so it selects that bit by arithmetic rather than by a branch.
char cased(char c, uint32_t choice) {
  const char lower_form = static_cast<char>(c | 0x20);
  const bool letter = lower_form >= 'a' && lower_form <= 'z';
  return letter ? static_cast<char>(lower_form ^ ((choice ^ 1u) << 5)) : c;
}

char* write_number(char* out, uint32_t number) { return std::to_chars(out, out + 10, number).ptr; }

// The ride's line into `line` (room for `longest_ride_line`), its word cased by
// the run's engine; returns its end. No line end.
char* format_ride(char* line, Edge edge) {
  char* end = shuffle_cases_into(ride_word, line, case_engine());
  *end++ = '-';
  end = write_number(end, edge.modulus);
  *end++ = ' ';
  end = write_number(end, edge.from_pos);
  *end++ = ' ';
  return write_number(end, edge.to_pos);
}

template <class Characters>
RideTest read_test_from(Characters& characters, std::istream& in) {
  IntegerReader reader(characters, in.rdstate());
  uint32_t n = 0;
  reader >> n;
  if (n > max_label_count) throw std::bad_alloc();
  RideTest test{LabelList(n)};
  for (int32_t& label : test.labels) {
    // A count far beyond the input would otherwise mean a billion failed extractions.
    if (!reader.good()) break;
    reader >> label;
  }
  reader >> test.s >> test.t;
  in.setstate(reader.rdstate());
  return test;
}

}  // namespace

LabelList::LabelList(size_t count) : count_(count) {
  if (count == 0) return;
  labels_.reset(static_cast<int32_t*>(std::calloc(count, sizeof(int32_t))));
  if (!labels_) throw std::bad_alloc();
}

RideTest read_test(std::istream& in) {
  // A standard stream synchronised with stdio keeps no characters of its own:
  // they are the C stream's, and come fastest from its buffer directly.
  if (auto* synchronised = dynamic_cast<__gnu_cxx::stdio_sync_filebuf<char>*>(in.rdbuf())) {
    StdioCharacters characters(synchronised->file());
    return read_test_from(characters, in);
  }
  StreamBlocks characters(*in.rdbuf());
  return read_test_from(characters, in);
}

uint32_t gcd(uint32_t a, uint32_t b) {
  while (b != 0) {
    const uint32_t rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

uint32_t label_distance(int32_t from, int32_t to) {
  const uint32_t difference = static_cast<uint32_t>(to) - static_cast<uint32_t>(from);
  return static_cast<int32_t>(difference) < 0 ? 0u - difference : difference;
}

std::optional<std::vector<Edge>> split_walk(std::span<const int32_t> labels, uint32_t s, uint32_t t) {
  std::vector<Edge> edges;
  if (s == t) return edges;
  uint32_t start = s;
  uint32_t g = 0;  // divisor of the current ride's differences so far; 0 while all are 0
  uint32_t cur = s;
  while (true) {
    const uint32_t next = cur < t ? cur + 1 : cur - 1;
    const uint32_t d = label_distance(label_of(labels, cur), label_of(labels, next));
    if (d == 1) return std::nullopt;
    if (d != 0) {
      const uint32_t h = gcd(g, d);
      if (h == 1) {
        // The step cannot join this ride; with g = 0 the retry takes it, as d >= 2.
        edges.push_back({std::max(g, 2u), start, cur});
        start = cur;
        g = 0;
        continue;
      }
      g = h;
    }
    cur = next;
    if (cur == t) {
      edges.push_back({std::max(g, 2u), start, t});
      return edges;
    }
  }
}

CaseEngine& case_engine() {
  static CaseEngine rng(clock_seed());
  return rng;
}

char* shuffle_cases_into(std::string_view text, char* cased_text, CaseEngine& rng) {
  for (const char c : text) *cased_text++ = cased(c, case_choice(rng));
  return cased_text;
}

std::string shuffle_cases(std::string text, CaseEngine& rng) {
  shuffle_cases_into(text, text.data(), rng);
  return text;
}

std::string shuffle_cases(std::string text) { return shuffle_cases(std::move(text), case_engine()); }

std::ostream& operator<<(std::ostream& out, Edge edge) {
  char line[longest_ride_line];
  return out.write(line, format_ride(line, edge) - line);
}

void write_answer(std::ostream& out, const RideTest& test) {
  const std::optional<std::vector<Edge>> edges = split_walk(test.labels, test.s, test.t);
  if (!edges) {
    out << shuffle_cases(std::string(impossible_word));
    return;
  }
  char line[longest_ride_line];
  for (const Edge& edge : *edges) {
    char* end = format_ride(line, edge);
    *end++ = '\n';
    out.write(line, end - line);
  }
}

}  // namespace rides
