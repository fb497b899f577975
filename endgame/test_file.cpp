#include "endgame/test_file.h"

#include <string>
#include <string_view>

#include "common/failed_check.h"
#include "common/stop_report.h"
#include "endgame/state_index.h"

namespace endgame {
namespace {

void put_square(char* at, Square square) {
  at[0] = static_cast<char>('a' + square.x);
  at[1] = static_cast<char>('1' + square.y);
}

void check_written(const output_buffer::WriteResult& result, OutputCheck check) {
  if (!result) failed_check::fail(check, stop_report::failed_result(result.error.description()));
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
    const PositionText text = format_position(p);
    check_written(out.write(std::string_view(text.data(), text.size())), OutputCheck::position_line);
    check_written(out.write("\n"), OutputCheck::position_line);
    p = rotate_quarter(p);
  }
}

void write_test_file(output_buffer::OutputBuffer& out, const std::vector<uint64_t>& chosen) {
  // The count line goes into the empty buffer, so it cannot fail.
  check_written(out.write(std::to_string(4 * chosen.size()) + "\n"), OutputCheck::position_line);
  for (const uint64_t index : chosen) write_rotations(out, index);
  check_written(out.flush(), OutputCheck::flush);
}

}  // namespace endgame
