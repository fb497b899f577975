// The choice of `deep_positions`: its command line K (a distance, or DRAW for the
// drawn positions) and N (the most position lines wanted), and the chosen list:
// the non-terminal positions longer than K, then those at exactly K, each group
// in index order, cut to floor(N / 4) entries.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/stop_report.h"
#include "endgame/distance_table.h"

namespace endgame {

// The parse errors, by the rule that the item broke.
inline constexpr std::string_view empty_number = "cannot parse integer from empty string";
inline constexpr std::string_view invalid_digit = "invalid digit found in string";
inline constexpr std::string_view number_too_large = "number too large to fit in target type";

// An optional "+" and one or more decimal digits, at most `maximum`. The item is
// read from the left; the first character that breaks a rule decides the error.
struct ParsedNumber {
  uint64_t value = 0;
  std::string_view error;  // empty on success
};
ParsedNumber parse_unsigned(std::string_view item, uint64_t maximum);

struct DeepArguments {
  uint8_t k;
  uint64_t n;
};

struct ArgumentSites {
  stop_report::Location missing_k;
  stop_report::Location bad_k;
  stop_report::Location missing_n;
  stop_report::Location bad_n;
};

// Reads K from item 1 and N from item 2 of the command line (item 0 is the
// program; further items are ignored), or stops at the first that fails.
DeepArguments read_arguments(std::span<const std::string_view> items, const ArgumentSites& sites);

struct SelectionSites {
  stop_report::Location longer_entry;
  stop_report::Location exact_entry;
};

// Valid, and neither mate, nor capture, nor stalemate.
bool is_selectable(uint64_t index);

bool has_longer_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance,
                         const stop_report::Location& where);
bool has_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance,
                  const stop_report::Location& where);

std::vector<uint64_t> collect_longer(uint8_t k, const DistanceTable& mate_distance,
                                     const stop_report::Location& where);

// The longer group, then the exact group, cut to floor(n / 4) entries.
std::vector<uint64_t> choose_deep_positions(const DeepArguments& arguments, const DistanceTable& mate_distance,
                                            const SelectionSites& sites);

}  // namespace endgame
