// The main form's control table.
#include "app/form.h"

#include <algorithm>

#include "base/check.h"
#include "base/texts.h"

namespace ribnest {
namespace {

using K = ControlKind;

// Builds one table row, deriving both colours so that rows need not state them. The text is black
// in every row; the background follows from the kind alone, so Ctl::TEXT1, a label, comes out
// light grey and Ctl::EDIT4, a single-line edit, white.
constexpr ControlDef Def(Ctl id, std::string_view name, K kind, int left, int top, int width, int height,
                         std::string_view caption) {
  Rgb background = kWhite;
  // The kinds listed here take the same grey as kFormBackground and so blend into the form. Edit
  // boxes, drop-down lists and the picture fall to the default and stay white; a new ControlKind
  // does too unless it is added to the list.
  switch (kind) {
    case K::Label:
    case K::CheckBox:
    case K::GroupFrame:
    case K::PushButton:
    case K::BitmapButton:
      background = kLightGrey;
      break;
    default:
      break;
  }
  return ControlDef{id, name, kind, left, top, width, height, caption, kBlack, background};
}

// Takes the row by value and returns the changed copy, which lets it wrap Def inside the constant
// table. It is how EDIT1 gets yellow instead of the white its kind would give.
constexpr ControlDef WithBackground(ControlDef def, Rgb background) {
  def.background = background;
  return def;
}

// clang-format off
constexpr std::array<ControlDef, kControlCount> kControls{{
    Def(Ctl::COMBO1, "COMBO1", K::DropDownList, 204, 48, 72, 504, ""),
    Def(Ctl::BUTTON1, "BUTTON1", K::PushButton, 128, 12, 64, 28, RIBNEST_TEXT("クリア")),
    Def(Ctl::BUTTON2, "BUTTON2", K::PushButton, 840, 344, 120, 28, RIBNEST_TEXT("SVGファイル出力")),
    Def(Ctl::TEXT1, "TEXT1", K::Label, 20, 16, 104, 16, RIBNEST_TEXT("データ貼り付け")),
    Def(Ctl::TEXT2, "TEXT2", K::Label, 204, 20, 80, 16, RIBNEST_TEXT("X座標最大値")),
    Def(Ctl::TEXT3, "TEXT3", K::Label, 232, 84, 40, 16, RIBNEST_TEXT("X座標")),
    Def(Ctl::TEXT4, "TEXT4", K::Label, 356, 84, 40, 16, RIBNEST_TEXT("Y座標")),
    Def(Ctl::TEXT5, "TEXT5", K::Label, 464, 328, 360, 72, ""),
    WithBackground(Def(Ctl::EDIT1, "EDIT1", K::MultiLineEdit, 16, 48, 180, 336, ""), kYellow),
    Def(Ctl::EDIT2, "EDIT2", K::ReadOnlyMultiLineEdit, 204, 104, 116, 276, ""),
    Def(Ctl::PICTURE1, "PICTURE1", K::Picture, 12, 412, 948, 140, ""),
    Def(Ctl::EDIT3, "EDIT3", K::ReadOnlyMultiLineEdit, 324, 104, 116, 276, ""),
    Def(Ctl::TEXT6, "TEXT6", K::Label, 20, 392, 64, 16, RIBNEST_TEXT("フォルム")),
    Def(Ctl::EDIT4, "EDIT4", K::SingleLineEdit, 484, 88, 64, 24, "5"),
    Def(Ctl::COMBO2, "COMBO2", K::DropDownList, 576, 88, 64, 160, ""),
    Def(Ctl::COMBO3, "COMBO3", K::DropDownList, 652, 88, 64, 160, ""),
    Def(Ctl::EDIT5, "EDIT5", K::SingleLineEdit, 888, 184, 64, 24, "20"),
    Def(Ctl::TEXT7, "TEXT7", K::Label, 484, 68, 72, 16, RIBNEST_TEXT("前縁カット")),
    Def(Ctl::TEXT8, "TEXT8", K::Label, 580, 68, 56, 16, RIBNEST_TEXT("スパー1")),
    Def(Ctl::CHECK1, "CHECK1", K::CheckBox, 552, 36, 116, 20, RIBNEST_TEXT("前部上プランク")),
    Def(Ctl::TEXT9, "TEXT9", K::Label, 744, 188, 136, 16, RIBNEST_TEXT("エルロンカットライン")),
    Def(Ctl::TEXT10, "TEXT10", K::Label, 656, 68, 56, 16, RIBNEST_TEXT("スパー2")),
    Def(Ctl::COMBO4, "COMBO4", K::DropDownList, 732, 88, 64, 144, ""),
    Def(Ctl::TEXT11, "TEXT11", K::Label, 740, 68, 56, 16, RIBNEST_TEXT("スパー3")),
    Def(Ctl::CHECK2, "CHECK2", K::CheckBox, 824, 88, 112, 20, RIBNEST_TEXT("後部プランク")),
    Def(Ctl::CHECK3, "CHECK3", K::CheckBox, 508, 176, 116, 20, RIBNEST_TEXT("前部下プランク")),
    Def(Ctl::COMBO5, "COMBO5", K::DropDownList, 648, 188, 64, 120, ""),
    Def(Ctl::TEXT12, "TEXT12", K::Label, 652, 168, 56, 16, RIBNEST_TEXT("スパー4")),
    Def(Ctl::BMPBUTTON1, "BMPBUTTON1", K::BitmapButton, 512, 116, 440, 52, ""),
    Def(Ctl::BUTTON4, "BUTTON4", K::PushButton, 864, 272, 80, 28, RIBNEST_TEXT("再描画")),
    Def(Ctl::GROUP1, "GROUP1", K::GroupFrame, 468, 20, 496, 300, ""),
    Def(Ctl::CHECK4, "CHECK4", K::CheckBox, 484, 65456, 112, 20, "CHECK4"),
    Def(Ctl::COMBO6, "COMBO6", K::DropDownList, 888, 208, 64, 120, ""),
    Def(Ctl::COMBO7, "COMBO7", K::DropDownList, 284, 48, 72, 500, ""),
    Def(Ctl::EDIT6, "EDIT6", K::SingleLineEdit, 356, 48, 64, 24, ""),
    Def(Ctl::TEXT13, "TEXT13", K::Label, 292, 20, 44, 16, RIBNEST_TEXT("最小値")),
    Def(Ctl::TEXT14, "TEXT14", K::Label, 356, 20, 44, 16, RIBNEST_TEXT("個数")),
    Def(Ctl::TEXT15, "TEXT15", K::Label, 744, 212, 140, 16, RIBNEST_TEXT("エルロン部分プランク")),
}};
// clang-format on

constexpr bool NumberedInOrder() {
  // Element i must carry id i + 1: COMBO1 is 1 at index 0, PICTURE1 is 11 at index 10. A row left
  // out fails as well, because the array's last element is then zero-filled and its id is 0.
  for (int i = 0; i < kControlCount; ++i)
    if (static_cast<int>(kControls[i].id) != i + 1) return false;
  return true;
}
// Definition reaches a row by arithmetic on the id, without a search, so two swapped rows would
// silently hand out each other's kind and place. Checking at compile time turns such an edit into
// a build error.
static_assert(NumberedInOrder(), "the control table must follow the creation order");

// ASCII letters only, whatever the process locale says: under a Turkish locale std::toupper
// leaves 'i' alone (its capital there is the dotted İ), and "edit" would no longer find EDIT1.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Lengths must agree too, so "text1" matches TEXT1 but not TEXT10.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace

// The reference is to a constant with static storage, so callers may keep it, and the string views
// in its rows, for as long as the program runs.
const std::array<ControlDef, kControlCount>& FormControls() { return kControls; }

const ControlDef& Definition(Ctl id) {
  const int index = static_cast<int>(id) - 1;
  // Guards the index before it is used: an id of 0 would give -1, and one above kControlCount
  // would read past the table.
  RIBNEST_CHECK(index >= 0 && index < kControlCount);
  return kControls[index];
}

// Walks the table in creation order. A name that no row bears, such as "button3", gives an empty
// optional instead of a failed check, which lets Program::FSIZE try a whole range of numbers and
// skip the gaps.
std::optional<Ctl> FindControl(std::string_view name) {
  for (const ControlDef& def : kControls)
    if (SameNameIgnoringCase(def.name, name)) return def.id;
  return std::nullopt;
}

// Labels and push buttons start with the one face, all other kinds, check boxes included, with the
// proportional one. The size here is in points, whereas Controls::SetFont takes a pixel height.
FontChoice InitialFont(ControlKind kind) {
  switch (kind) {
    case K::Label:
    case K::PushButton:
      return {kGothicFace, 10};
    default:
      return {kProportionalGothicFace, 10};
  }
}

}  // namespace ribnest
