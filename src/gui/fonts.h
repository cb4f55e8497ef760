// The faces the form names, mapped onto installed Japanese fonts, and the fonts built from them.
#pragma once

#include <QFont>
#include <string_view>

namespace ribnest {

// Makes "ＭＳ ゴシック", "ＭＳ Ｐゴシック" and "FixedSys" resolve to installed fonts that have Japanese.
// Safe to call more than once.
void InstallFaceSubstitutes();

// A font of the named face at a point size (the form's own initial fonts).
QFont PointSizedFont(std::string_view face, int pointSize);

// `base` with its face and its em height in pixels replaced, its other properties kept.
QFont PixelSizedFont(QFont base, std::string_view face, int pixelHeight);

}  // namespace ribnest
