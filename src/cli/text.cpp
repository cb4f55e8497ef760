// UTF-8 checks and message quoting for the command line.
#include "cli/text.h"

namespace ribnest::cli {
namespace {

// The length of the well-formed UTF-8 sequence at text[i], 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // Reads text[i] unchecked, so i must be below text.size(); the loops in FirstInvalidUtf8 and
  // Quoted keep it so.
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 could only start overlong forms, so they fall through to 0 along with stray
  // continuation bytes 80 to BF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below: a sequence cut off by the end of the text yields 0 instead
  // of reading past it.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    // The offset is that of the sequence's lead byte, even when a later byte breaks it: E2 82 41
    // gives 0.
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

std::size_t CountChars(std::string_view text) {
  std::size_t chars = 0;
  // Counts the bytes that are not continuations: "3×3" is 33 C3 97 33, so 3.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  return chars;
}

std::string Quoted(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "'";
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t length = SequenceLength(value, i);
    const unsigned char c = static_cast<unsigned char>(value[i]);
    // Escapes one byte and rescans from the next, so E2 82 41 becomes \xE2\x82A and the valid A
    // survives.
    if (length == 0 || c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
      continue;
    }
    out.append(value.substr(i, length));
    i += length;
  }
  return out + "'";
}

}  // namespace ribnest::cli
