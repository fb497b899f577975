/*
 * Turns two command-line items into K and N, then picks positions from a finished mate-distance
 * table. The parser returns its error as text, and the argument reader turns that text into a
 * failed check. Selection judges one index at a time, by its table entry and then its standing;
 * two scans append to one list, which is cut last.
 */
#include "endgame/deep_selection.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/failed_check.h"
#include "common/stop_report.h"
#include "endgame/moves.h"
#include "endgame/state_index.h"

namespace endgame {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

uint64_t parse_item(std::span<const std::string_view> items, size_t item, uint64_t maximum,
                    ArgumentCheck missing, ArgumentCheck bad) {
  if (item >= items.size()) failed_check::fail(missing, stop_report::index_out_of_range(items.size(), item));
  const ParsedNumber parsed = parse_unsigned(items[item], maximum);
  if (!parsed.error.empty()) failed_check::fail(bad, stop_report::failed_result(parsed.error));
  return parsed.value;
}

// Reads the table entry first: it rules most indices out before the position
// tests, and every test is pure, so the result is that of the tests in any order.
uint8_t table_entry(uint64_t index, const DistanceTable& mate_distance, SelectionCheck check) {
  if (index >= mate_distance.size())
    failed_check::fail(check, stop_report::index_out_of_range(mate_distance.size(), index));
  return mate_distance[index];
}

template <class Filter>
void append_matching(std::vector<uint64_t>& list, Filter filter) {
  for (uint64_t h = 0; h < index_count; ++h)
    if (filter(h)) list.push_back(h);
}

}  // namespace

ParsedNumber parse_unsigned(std::string_view item, uint64_t maximum) {
  if (item.empty()) return {0, empty_number};
  // Only one sign is dropped, so "+" alone and "++5" both end as `invalid_digit`, not
  // `empty_number`.
  if (item.front() == '+') item.remove_prefix(1);
  if (item.empty()) return {0, invalid_digit};
  uint64_t value = 0;
  for (const char c : item) {
    if (!is_digit(c)) return {0, invalid_digit};
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so `value` cannot wrap. With maximum 255 and value 25, digit 5
    // gives 250 / 10 = 25 and passes; digit 6 gives 249 / 10 = 24 and fails. `maximum` must be at
    // least 9, or the subtraction could wrap.
    if (value > (maximum - digit) / 10) return {0, number_too_large};
    value = value * 10 + digit;
  }
  return {value, {}};
}

DeepArguments read_arguments(std::span<const std::string_view> items) {
  // K is read first, so a bad K is reported even when N is missing. Its maximum of 255 makes the
  // narrowing below lossless.
  const uint64_t k = parse_item(items, 1, std::numeric_limits<uint8_t>::max(), ArgumentCheck::missing_k,
                                ArgumentCheck::bad_k);
  const uint64_t n = parse_item(items, 2, std::numeric_limits<uint64_t>::max(), ArgumentCheck::missing_n,
                                ArgumentCheck::bad_n);
  return {static_cast<uint8_t>(k), n};
}

bool is_selectable(uint64_t index) { return standing_of(index) == Standing::in_play; }

bool has_longer_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance) {
  const uint8_t distance = table_entry(index, mate_distance, SelectionCheck::longer_entry);
  // The upper bound keeps the codes above 252 from counting as long distances; with K = DRAW (253)
  // this group is therefore empty.
  return k < distance && distance <= longest_distance_code && is_selectable(index);
}

bool has_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance) {
  // Captures and stalemates also hold DRAW, so for that K the standing test is what leaves them
  // out.
  return table_entry(index, mate_distance, SelectionCheck::exact_entry) == k && is_selectable(index);
}

std::vector<uint64_t> collect_longer(uint8_t k, const DistanceTable& mate_distance) {
  std::vector<uint64_t> longer;
  append_matching(longer, [&](uint64_t h) { return has_longer_distance(h, k, mate_distance); });
  return longer;
}

std::vector<uint64_t> choose_deep_positions(const DeepArguments& arguments,
                                            const DistanceTable& mate_distance) {
  std::vector<uint64_t> chosen = collect_longer(arguments.k, mate_distance);
  append_matching(chosen, [&](uint64_t h) { return has_distance(h, arguments.k, mate_distance); });
  // The minimum keeps `resize` from padding a short list with zeros, which would read as index 0.
  // N = 10 keeps 2 entries, N = 3 none.
  chosen.resize(std::min<uint64_t>(chosen.size(), arguments.n / 4));
  return chosen;
}

}  // namespace endgame
