// A failed check: an algorithm names which of its own checks failed, by an id of
// an enum declared beside it, with the detail its report shows (an index and a
// length, a value). Where that check is reported (file, line, column, expression
// text) is known only to the program's entry, through a constant `SiteTable` that
// maps each id to its report site.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace failed_check {

// Thrown by a failed check with id `id`; `detail` is the message of a report that
// shows one, empty where the report shows only the check's site.
template <class Id>
struct Failure {
  Id id;
  std::string detail;
};

template <class Id>
[[noreturn]] void fail(Id id, std::string detail = {}) {
  throw Failure<Id>{id, std::move(detail)};
}

// Fails check `id` unless `holds`.
template <class Id>
void require(bool holds, Id id) {
  if (!holds) fail(id);
}

template <class Id, class Site>
struct Row {
  Id id;
  Site site;
};

// A program's report sites for the checks of one enum.
template <class Id, class Site, size_t N>
struct SiteTable {
  using CheckId = Id;
  std::array<Row<Id, Site>, N> rows;

  constexpr const Site& at(Id id) const {
    for (const Row<Id, Site>& row : rows) {
      if (row.id == id) return row.site;
    }
    throw std::logic_error("a failed check without a report site");
  }
};

template <class Site, class Id, size_t N>
constexpr SiteTable<Id, Site, N> site_table(const Row<Id, Site> (&rows)[N]) {
  SiteTable<Id, Site, N> table{};
  for (size_t i = 0; i < N; ++i) table.rows[i] = rows[i];
  return table;
}

// Runs `body`; a failure of a check of one of the tables' enums is handed to
// `report` with its site and detail, and `report`'s result is returned.
template <class Body, class Report>
auto run_reporting(const Body& body, const Report&) {
  return body();
}

template <class Body, class Report, class Table, class... Rest>
auto run_reporting(const Body& body, const Report& report, const Table& table, const Rest&... rest) {
  try {
    return run_reporting(body, report, rest...);
  } catch (const Failure<typename Table::CheckId>& failure) {
    return report(table.at(failure.id), failure.detail);
  }
}

}  // namespace failed_check
