/*
 * Decodes one character at a time from the front of a byte string, and checks a whole text by
 * repeating that. The lead byte fixes the length and the range of the second byte, which is enough
 * to reject every malformed form before the code point is returned.
 */
#include "common/utf8.h"

namespace utf8 {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<Character> decode(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Character{lead, 1};
  // Allowed range of the second byte for each lead byte; the rest are 0x80..0xBF.
  unsigned char low = 0x80, high = 0xBF;
  size_t length = 0;
  char32_t code_point = 0;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms, so
  // none of them is a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return std::nullopt;
  }
  // The size is tested first, since byte(1) may not exist in a cut-off sequence.
  if (bytes.size() < length || byte(1) < low || byte(1) > high) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code_point = code_point << 6 | (byte(i) & 0x3F);
  }
  return Character{code_point, length};
}

bool is_valid(std::string_view text) {
  while (!text.empty()) {
    if (static_cast<unsigned char>(text.front()) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    const std::optional<Character> c = decode(text);
    if (!c) return false;
    text.remove_prefix(c->length);
  }
  return true;
}

}  // namespace utf8
