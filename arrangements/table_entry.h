// Checked reads of the factorial tables: an index outside a table throws
// std::out_of_range, which ends the program through the unhandled-error report.
#pragma once

#include <cstdint>

#include "common/modular.h"

namespace arrangements {

inline int32_t entry(const modular::Table& table, int64_t index) {
  return table.at(static_cast<size_t>(index));
}

}  // namespace arrangements
