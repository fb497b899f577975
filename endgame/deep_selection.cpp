#include "endgame/deep_selection.h"

#include <algorithm>
#include <limits>

#include "endgame/moves.h"
#include "endgame/position.h"

namespace endgame {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

uint64_t parse_item(std::span<const std::string_view> items, size_t item, uint64_t maximum,
                    const stop_report::Location& missing, const stop_report::Location& bad) {
  stop_report::check_index(item, items.size(), missing);
  const ParsedNumber parsed = parse_unsigned(items[item], maximum);
  if (!parsed.error.empty()) stop_report::stop(bad, stop_report::failed_result(parsed.error));
  return parsed.value;
}

// Reads the table entry first: it rules most indices out before the position
// tests, and every test is pure, so the result is that of the tests in any order.
uint8_t table_entry(uint64_t index, const DistanceTable& mate_distance, const stop_report::Location& where) {
  stop_report::check_index(index, mate_distance.size(), where);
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
  if (item.front() == '+') item.remove_prefix(1);
  if (item.empty()) return {0, invalid_digit};
  uint64_t value = 0;
  for (const char c : item) {
    if (!is_digit(c)) return {0, invalid_digit};
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (maximum - digit) / 10) return {0, number_too_large};
    value = value * 10 + digit;
  }
  return {value, {}};
}

DeepArguments read_arguments(std::span<const std::string_view> items, const ArgumentSites& sites) {
  const uint64_t k = parse_item(items, 1, std::numeric_limits<uint8_t>::max(), sites.missing_k, sites.bad_k);
  const uint64_t n = parse_item(items, 2, std::numeric_limits<uint64_t>::max(), sites.missing_n, sites.bad_n);
  return {static_cast<uint8_t>(k), n};
}

bool is_selectable(uint64_t index) { return standing_of(index) == Standing::in_play; }

bool has_longer_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance,
                         const stop_report::Location& where) {
  const uint8_t distance = table_entry(index, mate_distance, where);
  return k < distance && distance <= longest_distance_code && is_selectable(index);
}

bool has_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance,
                  const stop_report::Location& where) {
  return table_entry(index, mate_distance, where) == k && is_selectable(index);
}

std::vector<uint64_t> collect_longer(uint8_t k, const DistanceTable& mate_distance,
                                     const stop_report::Location& where) {
  std::vector<uint64_t> longer;
  append_matching(longer, [&](uint64_t h) { return has_longer_distance(h, k, mate_distance, where); });
  return longer;
}

std::vector<uint64_t> choose_deep_positions(const DeepArguments& arguments, const DistanceTable& mate_distance,
                                            const SelectionSites& sites) {
  std::vector<uint64_t> chosen = collect_longer(arguments.k, mate_distance, sites.longer_entry);
  append_matching(chosen, [&](uint64_t h) { return has_distance(h, arguments.k, mate_distance, sites.exact_entry); });
  chosen.resize(std::min<uint64_t>(chosen.size(), arguments.n / 4));
  return chosen;
}

}  // namespace endgame
