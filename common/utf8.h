// UTF-8 decoding: well-formed sequences only (no overlong forms, no surrogates,
// nothing above U+10FFFF), never reading past the bytes it is given.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace utf8 {

struct Character {
  char32_t code_point;
  size_t length;  // bytes, 1 to 4
};

// The character that `bytes` starts with, or nothing when `bytes` is empty or
// starts with a malformed or cut-off sequence.
std::optional<Character> decode(std::string_view bytes);

// Whether all of `text` is well-formed UTF-8.
bool is_valid(std::string_view text);

}  // namespace utf8
