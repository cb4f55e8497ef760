// A colour as its red, green and blue parts, 0 to 255: of the form's controls and the picture's palette.
#pragma once

namespace ribnest {

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace ribnest
