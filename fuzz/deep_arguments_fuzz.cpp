// Drives the command-line reading of `deep_positions` with the input split into
// items at NUL bytes. Each number is checked against a plain reading of its form:
// an optional "+", one or more digits, and a value within the type.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/failed_check.h"
#include "endgame/deep_selection.h"

namespace {

// Whether `item` is a number of at most `maximum`, and its value, read digit by
// digit as text against the decimal form of the maximum.
bool plain_reading(std::string_view item, uint64_t maximum, uint64_t* value) {
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos) return false;
  while (item.size() > 1 && item.front() == '0') item.remove_prefix(1);
  const std::string top = std::to_string(maximum);
  if (item.size() > top.size() || (item.size() == top.size() && item > top)) return false;
  *value = std::stoull(std::string(item));
  return true;
}

void check_number(std::string_view item, uint64_t maximum) {
  const endgame::ParsedNumber parsed = endgame::parse_unsigned(item, maximum);
  uint64_t value = 0;
  const bool valid = plain_reading(item, maximum, &value);
  if (valid != parsed.error.empty()) std::abort();
  if (valid && parsed.value != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> items{"deep_positions"};
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\0', start), text.size());
    items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (size_t i = 1; i < items.size(); ++i) {
    check_number(items[i], UINT8_MAX);
    check_number(items[i], UINT64_MAX);
  }
  // A command line that does not read fails with the check of its first bad item.
  try {
    endgame::read_arguments(items);
    if (items.size() < 3) std::abort();
  } catch (const failed_check::Failure<endgame::ArgumentCheck>& failure) {
    const bool missing =
        failure.id == endgame::ArgumentCheck::missing_k || failure.id == endgame::ArgumentCheck::missing_n;
    if (missing != (failure.detail.rfind("index out of bounds", 0) == 0)) std::abort();
  }
  return 0;
}
