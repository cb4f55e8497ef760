// Face-name mapping for the form's fonts.
#include "gui/fonts.h"

#include <QStringList>

#include "app/form.h"

namespace ribnest {
namespace {

// Builds fonts from the form's face names, which need not be installed. The substitutes go into
// Qt's application-wide table, and the two font builders just request a face by name, leaving Qt
// to look up that table when the face is missing.
QString Face(std::string_view face) {
  return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}

// The form's gothic and its text-layer face are fixed-pitch; the P gothic is proportional.
bool IsFixedPitch(std::string_view face) { return face != kProportionalGothicFace; }

void ApplyStyleHint(QFont& font, std::string_view face) {
  font.setStyleHint(IsFixedPitch(face) ? QFont::TypeWriter : QFont::SansSerif);
  font.setFixedPitch(IsFixedPitch(face));
}

}  // namespace

void InstallFaceSubstitutes() {
  // insertSubstitutions appends to what is registered, so the work is done on the first call only.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Order is preference: Qt tries the families from first to last.
  const QStringList fixedPitch = {"IPAGothic", "IPAゴシック",      "IPAexGothic",     "Noto Sans Mono CJK JP",
                                  "VL Gothic", "Noto Sans CJK JP", "DejaVu Sans Mono"};
  const QStringList proportional = {"IPAPGothic", "IPA Pゴシック", "IPAexGothic", "Noto Sans CJK JP",
                                    "VL PGothic", "IPAGothic",     "DejaVu Sans"};
  QFont::insertSubstitutions(Face(kGothicFace), fixedPitch);
  QFont::insertSubstitutions(Face(kTextLayerFace), fixedPitch);
  QFont::insertSubstitutions(Face(kProportionalGothicFace), proportional);
}

QFont PointSizedFont(std::string_view face, int pointSize) {
  QFont font(Face(face));
  font.setPointSize(pointSize);
  ApplyStyleHint(font, face);
  return font;
}

// `base` is a copy, so the caller's font stays unchanged; setting a pixel size overrides its point
// size.
QFont PixelSizedFont(QFont base, std::string_view face, int pixelHeight) {
  base.setFamily(Face(face));
  base.setPixelSize(pixelHeight);
  ApplyStyleHint(base, face);
  return base;
}

}  // namespace ribnest
