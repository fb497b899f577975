// The choice of `deep_positions`: its command line K (a distance, or DRAW for the
// drawn positions) and N (the most position lines wanted), and the chosen list:
// the non-terminal positions longer than K, then those at exactly K, each group
// in index order, cut to floor(N / 4) entries.
// Time: two passes over the 2^23 indices.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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

// The checks of the command line: item 1 (K) or item 2 (N) missing, with the
// index-out-of-range text as detail, or not parsing, with the failed result and
// the parse error.
enum class ArgumentCheck { missing_k, bad_k, missing_n, bad_n };

// Reads K from item 1 and N from item 2 of the command line (item 0 is the
// program; further items are ignored), or fails at the first that fails.
DeepArguments read_arguments(std::span<const std::string_view> items);

// The table entry read by `has_longer_distance`, by `has_distance`, lies outside
// the table (the detail is the index-out-of-range text).
enum class SelectionCheck { longer_entry, exact_entry };

// Valid, and neither mate, nor capture, nor stalemate.
bool is_selectable(uint64_t index);

bool has_longer_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance);
bool has_distance(uint64_t index, uint8_t k, const DistanceTable& mate_distance);

std::vector<uint64_t> collect_longer(uint8_t k, const DistanceTable& mate_distance);

// The longer group, then the exact group, cut to floor(n / 4) entries.
std::vector<uint64_t> choose_deep_positions(const DeepArguments& arguments,
                                            const DistanceTable& mate_distance);

}  // namespace endgame
