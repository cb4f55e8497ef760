// The start-up set-up of the form: control fonts, combo items and the hint text.
#include <algorithm>

#include "app/program.h"
#include "base/number_format.h"
#include "base/texts.h"

namespace ribnest {
namespace {

// Three sentences, each ending a line of TEXT5; the label breaks its lines at a lone CR.
constexpr const char* kHintText =
    RIBNEST_TEXT("再描画してからデータを出力してください。") "\r"
    RIBNEST_TEXT("細かい部分はsvgエデッタで編集してください。") "\r"
    RIBNEST_TEXT("またはsvgをdxfに変換してCADで編集してください。");

}  // namespace

void Program::SetUpForm() {
  FSIZE("button", 1, 4, 14);
  FSIZE("edit", 1, 6, 14);
  FSIZE("text", 1, 15, 14);
  FSIZE("combo", 1, 7, 14);
  FSIZE("check", 1, 3, 14);

  controls_.AddItem(Ctl::COMBO7, "");
  for (int chord = 101; chord <= 200; ++chord) {
    const std::string item = FormatNumber("###", static_cast<float>(chord));
    controls_.AddItem(Ctl::COMBO1, item);
    controls_.AddItem(Ctl::COMBO7, item);
  }

  controls_.SetText(Ctl::TEXT5, kHintText);

  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5})
    for (const char* size : {"", "3×3", "4×4", "5×5"}) controls_.AddItem(spar, size);
  controls_.AddItem(Ctl::COMBO5, "2×5");
  for (const char* thickness : {"", "1", "2", "3", "4"}) controls_.AddItem(Ctl::COMBO6, thickness);
}

void Program::FSIZE(const std::string& kind, Real first, Real last, Real size) {
  if (size == 0) size = 14;
  const int pixelHeight = RoundArg(size);
  // A counted loop: it tests its limit after each pass, so the first number is always tried.
  int i = RoundArg(first);
  const int end = RoundArg(last);
  do {
    const std::string name = kind + TrimBlanks(NumberText(static_cast<std::int16_t>(i)));
    // Numbers that no control bears are passed over: the push buttons are numbered 1, 2 and 4.
    if (const auto control = FindControl(name))
      controls_.SetFont(*control, std::string(kGothicFace), pixelHeight);
    ++i;
  } while (i <= end);
}

}  // namespace ribnest
