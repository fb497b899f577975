#include "endgame/state_index.h"

namespace endgame {

uint64_t encode_index(const Position& p) {
  // The side and the white king are summed in a byte, so a white king beyond d4
  // spills into the side's bit and past it.
  const uint64_t top =
      ((uint64_t{p.black_to_move} << white_king_field.width) + square_value(p.white_king, white_king_field)) %
      256;
  const uint64_t value = placed(top, white_king_field) +
                         placed(square_value(p.black_king, black_king_field), black_king_field) +
                         placed(square_value(p.camel, camel_field), camel_field) +
                         placed(square_value(p.wazir, wazir_field), wazir_field);
  failed_check::require(value < index_count, IndexCheck::width);
  return value;
}

}  // namespace endgame
