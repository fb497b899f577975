#include "adjacent_swaps/breadth_first.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "adjacent_swaps/arrangement_search.h"
#include "adjacent_swaps/code_set.h"
#include "adjacent_swaps/reach_bound.h"
#include "common/failed_check.h"

namespace breadth_first {
namespace {

// Frontier codes expanded together (see the search loop).
constexpr size_t batch_size = 16;

// Codes wrap like 32-bit two's-complement integers; the arithmetic goes through
// the unsigned type so that a wrap is defined.
int32_t wrapping_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapping_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

void fill_digits(int32_t code, std::span<int32_t> digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    digits[i] = code % 9;
    code /= 9;
  }
}

// weights[i] = 9^(n-1-i), wrapping.
std::array<int32_t, max_length> place_values(size_t n) {
  std::array<int32_t, max_length> weights{};
  int32_t place_value = 1;
  for (size_t i = n; i-- > 0;) {
    weights[i] = place_value;
    place_value = wrapping_mul(place_value, 9);
  }
  return weights;
}

}  // namespace

std::vector<int32_t> to_digits(int32_t code, size_t n) {
  std::vector<int32_t> digits(n);
  fill_digits(code, digits);
  return digits;
}

std::string digits_to_string(const std::vector<int32_t>& digits) {
  std::string text;
  for (const int32_t value : digits) {
    const auto code_point = static_cast<uint8_t>(static_cast<uint32_t>(value) + 0x31);
    if (code_point < 0x80) {
      text += static_cast<char>(code_point);
    } else {
      text += static_cast<char>(0xC0 | (code_point >> 6));
      text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
  }
  return text;
}

int32_t start_code(const std::vector<uint8_t>& digits) {
  const std::array<int32_t, max_length> weights = place_values(digits.size());
  int32_t start = 0;
  for (size_t i = 0; i < digits.size(); ++i) start = wrapping_add(start, wrapping_mul(digits[i], weights[i]));
  return start;
}

int32_t smallest_code(int32_t start, size_t n, int64_t k) {
  const std::array<int32_t, max_length> weights = place_values(n);
  int32_t best = start;
  // The start code is not put into `seen`: it is met again at layer 2 (or 1) and
  // then taken like any new code, which changes no answer. Wrapped codes are not
  // arrangements of one digit list, so the bound only sizes the set; it grows
  // past it when needed.
  CodeSet seen(layer_bound(n, k, distinct_arrangements(to_digits(start, n))));
  std::vector<int32_t> frontier{start};
  std::vector<int32_t> next;
  std::array<int32_t, max_length> d{};
  std::array<int32_t, batch_size*(max_length - 1)> neighbours{};
  // Once a layer comes out empty every later one is empty too.
  for (int64_t layer = 1; layer <= k && !frontier.empty(); ++layer) {
    next.clear();
    // The neighbours of a batch of codes are computed first, so that their slots
    // in `seen` are fetched together; they are then taken in the same order.
    for (size_t first = 0; first < frontier.size(); first += batch_size) {
      const size_t batch_end = std::min(frontier.size(), first + batch_size);
      size_t count = 0;
      for (size_t t = first; t < batch_end; ++t) {
        const int32_t x = frontier[t];
        fill_digits(x, std::span(d.data(), n));
        for (size_t i = 1; i < n; ++i) {
          const int32_t y = wrapping_add(wrapping_add(x, wrapping_mul(d[i] - d[i - 1], weights[i - 1])),
                                         wrapping_mul(d[i - 1] - d[i], weights[i]));
          seen.prefetch(y);
          neighbours[count++] = y;
        }
      }
      for (size_t t = 0; t < count; ++t) {
        const int32_t y = neighbours[t];
        if (!seen.insert(y)) continue;
        next.push_back(y);
        best = std::min(best, y);
      }
    }
    std::swap(frontier, next);
  }
  return best;
}

std::string smallest_reachable(const std::vector<uint8_t>& digits, int64_t k) {
  const size_t n = digits.size();
  failed_check::require(n <= max_length, SearchCheck::length);
  const int32_t start = start_code(digits);
  // Within the base-9 range every code met is an arrangement of the start's
  // digits, and the search can run on the digits; wrapped codes take the codes'
  // own path.
  const int32_t best =
      is_arrangement_code(start, n) ? smallest_arrangement_code(start, n, k) : smallest_code(start, n, k);
  return digits_to_string(to_digits(best, n));
}

}  // namespace breadth_first
