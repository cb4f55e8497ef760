// Writing a long text (a coordinate list, an SVG document) piece by piece straight into its string,
// which is made long enough beforehand: the text does not grow once per number and literal.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "base/check.h"

namespace ribnest {

// Copies a piece to `out` and returns its end. Literal pieces have their sizes known when compiled,
// and other pieces of up to 16 bytes are two copies of a fixed size that may overlap: neither is a
// call to memcpy, which would cost more than the few bytes of a number.
template <std::size_t N>
char* Put(char* out, const char (&literal)[N]) {
  std::memcpy(out, literal, N - 1);
  return out + N - 1;
}

inline char* Put(char* out, std::string_view text) {
  const std::size_t count = text.size();
  const char* const bytes = text.data();
  if (count >= 8 && count <= 16) {
    std::memcpy(out, bytes, 8);
    std::memcpy(out + count - 8, bytes + count - 8, 8);
  } else if (count >= 4 && count < 8) {
    std::memcpy(out, bytes, 4);
    std::memcpy(out + count - 4, bytes + count - 4, 4);
  } else if (count >= 1 && count < 4) {
    out[0] = bytes[0];
    out[count / 2] = bytes[count / 2];
    out[count - 1] = bytes[count - 1];
  } else if (count > 16) {
    std::memcpy(out, bytes, count);
  }
  return out + count;
}

// Room for at most `most` more bytes at the end of a text, written through a pointer that the
// writing code keeps itself (in a register; kept in a member it would be reloaded after every byte
// written), after which End cuts the text where the writing stopped.
class TextRoom {
 public:
  TextRoom(std::string& text, std::size_t most) : text_(text), start_(text.size()) {
    text.resize(start_ + most);
  }
  char* Begin() const { return text_.data() + start_; }
  void End(const char* end) {
    RIBNEST_CHECK(end >= Begin() && end <= text_.data() + text_.size());
    text_.resize(static_cast<std::size_t>(end - text_.data()));
  }

 private:
  std::string& text_;
  std::size_t start_;
};

}  // namespace ribnest
