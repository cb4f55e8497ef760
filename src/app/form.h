// The main form's definition: its 38 controls with kind, place, caption and colours, in creation order.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/lines.h"
#include "base/rgb.h"

namespace ribnest {

// The controls of MAINFORM, numbered in creation order (which is also their stacking order).
// clang-format off
enum class Ctl {
  COMBO1 = 1, BUTTON1, BUTTON2, TEXT1, TEXT2, TEXT3, TEXT4, TEXT5, EDIT1, EDIT2,
  PICTURE1, EDIT3, TEXT6, EDIT4, COMBO2, COMBO3, EDIT5, TEXT7, TEXT8, CHECK1,
  TEXT9, TEXT10, COMBO4, TEXT11, CHECK2, CHECK3, COMBO5, TEXT12, BMPBUTTON1, BUTTON4,
  GROUP1, CHECK4, COMBO6, COMBO7, EDIT6, TEXT13, TEXT14, TEXT15,
};
// clang-format on

enum class ControlKind {
  Label,
  PushButton,
  CheckBox,
  SingleLineEdit,
  MultiLineEdit,
  ReadOnlyMultiLineEdit,
  DropDownList,
  GroupFrame,
  Picture,
  BitmapButton,
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kYellow{255, 255, 0};

struct ControlDef {
  Ctl id;
  std::string_view name;
  ControlKind kind;
  int left, top, width,
      height;                // outer rectangle in client pixels; a combo's height is its dropped-down height
  std::string_view caption;  // UTF-8; the initial text of an edit box
  Rgb text, background;
};

inline constexpr int kControlCount = 38;

// The form's definition, element i describing the control numbered i + 1.
const std::array<ControlDef, kControlCount>& FormControls();

const ControlDef& Definition(Ctl id);

// Looks a control up by name as the form does: case-insensitive ("edit1" finds EDIT1).
std::optional<Ctl> FindControl(std::string_view name);

// The window itself.
inline constexpr std::string_view kFormCaption = "Ribnest Ver6";
inline constexpr int kFormOuterWidth = 1000;
inline constexpr int kFormOuterHeight = 600;
inline constexpr Rgb kFormBackground = kLightGrey;

// Face names the form asks for; the window maps them to installed fonts.
inline constexpr std::string_view kGothicFace = "ＭＳ ゴシック";
inline constexpr std::string_view kProportionalGothicFace = "ＭＳ Ｐゴシック";
inline constexpr std::string_view kTextLayerFace = "FixedSys";
inline constexpr int kTextLayerEmPx = 18;

// The font a control has before the start-up set-up reaches it (and keeps, for GROUP1 and CHECK4).
struct FontChoice {
  std::string_view face;
  int pointSize;
};
FontChoice InitialFont(ControlKind kind);

}  // namespace ribnest
