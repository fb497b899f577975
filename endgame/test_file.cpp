#include "endgame/test_file.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "common/failed_check.h"
#include "common/stop_report.h"
#include "endgame/state_index.h"

namespace endgame {
namespace {

// Lines are put together as two little-endian words.
static_assert(std::endian::native == std::endian::little);

// A line with its line feed is 14 bytes; putting it writes 16.
constexpr size_t line_store = 16;

void put_square(char* at, Square square) {
  at[0] = static_cast<char>('a' + square.x);
  at[1] = static_cast<char>('1' + square.y);
}

// turned_fields[s][k]: the field of square number s after k quarter turns, its
// name and a blank, as the low three bytes of a word.
constexpr auto turned_fields = [] {
  std::array<std::array<uint64_t, 4>, 64> fields{};
  for (int number = 0; number < 64; ++number) {
    for (int k = 0; k < 4; ++k) {
      const Square square = square_at(quarter_turns.turned[k][number]);
      fields[number][k] = uint64_t('a' + square.x) | uint64_t('1' + square.y) << 8 | uint64_t{' '} << 16;
    }
  }
  return fields;
}();

// The square numbers of a group's position, and the side letter with the line feed.
struct Group {
  int white_king;
  int black_king;
  int camel;
  int wazir;
  uint64_t ending;
};

Group group_of(uint64_t index) {
  const Position p = decode_index(index);
  return {square_number(p.white_king), square_number(p.black_king), square_number(p.camel),
          square_number(p.wazir), uint64_t(p.black_to_move ? 'b' : 'w') | uint64_t{'\n'} << 8};
}

// Line `turn` of the group at `at`, 14 bytes; the two bytes after them are
// overwritten too.
void put_line(char* at, const Group& g, int turn) {
  const uint64_t camel = turned_fields[g.camel][turn];
  const uint64_t low =
      turned_fields[g.white_king][turn] | turned_fields[g.black_king][turn] << 24 | camel << 48;
  const uint64_t high = camel >> 16 | turned_fields[g.wazir][turn] << 8 | g.ending << 32;
  std::memcpy(at, &low, 8);
  std::memcpy(at + 8, &high, 8);
}

void check_written(const output_buffer::WriteResult& result, OutputCheck check) {
  if (!result) failed_check::fail(check, stop_report::failed_result(result.error.description()));
}

// Writes the line `put` formats (`line_size` bytes, written as `line_store`),
// straight into the buffer's free part when it has room.
template <class Put>
void write_line(output_buffer::OutputBuffer& out, const Put& put) {
  if (const std::span<char> room = out.free_space(); room.size() >= line_store) {
    put(room.data());
    out.commit(line_size);
    return;
  }
  std::array<char, line_store> line;
  put(line.data());
  check_written(out.write(std::string_view(line.data(), line_size)), OutputCheck::position_line);
}

}  // namespace

PositionText format_position(const Position& p) {
  PositionText text;
  text.fill(' ');
  put_square(&text[0], p.white_king);
  put_square(&text[3], p.black_king);
  put_square(&text[6], p.camel);
  put_square(&text[9], p.wazir);
  text[12] = p.black_to_move ? 'b' : 'w';
  return text;
}

void write_rotations(output_buffer::OutputBuffer& out, uint64_t index) {
  Position p = decode_index(index);
  for (int turn = 0; turn < 4; ++turn) {
    std::array<char, line_size> line;
    const PositionText text = format_position(p);
    std::memcpy(line.data(), text.data(), text.size());
    line.back() = '\n';
    check_written(out.write(std::string_view(line.data(), line.size())), OutputCheck::position_line);
    p = rotate_quarter(p);
  }
}

void write_test_file(output_buffer::OutputBuffer& out, const std::vector<uint64_t>& chosen) {
  // The count line goes into the empty buffer, so it cannot fail.
  check_written(out.write(std::to_string(4 * chosen.size()) + "\n"), OutputCheck::position_line);
  for (const uint64_t index : chosen) {
    const Group g = group_of(index);
    for (int turn = 0; turn < 4; ++turn) write_line(out, [&](char* at) { put_line(at, g, turn); });
  }
  check_written(out.flush(), OutputCheck::flush);
}

}  // namespace endgame
