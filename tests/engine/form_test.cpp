// The form after the start-up set-up: control lookup, fonts, combo items, hint text, first contents.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "scoped_locale.h"

namespace ribnest {
namespace {

std::vector<std::string> Chords() {
  std::vector<std::string> chords;
  for (int c = 101; c <= 200; ++c) chords.push_back(std::to_string(c));
  return chords;
}

TEST(FormDefinition, ControlsAreFoundByNameIgnoringCase) {
  EXPECT_EQ(FindControl("edit1"), Ctl::EDIT1);
  EXPECT_EQ(FindControl("Combo7"), Ctl::COMBO7);
  EXPECT_EQ(FindControl("BMPBUTTON1"), Ctl::BMPBUTTON1);
  EXPECT_EQ(FindControl("button3"), std::nullopt);
  EXPECT_EQ(FindControl("edit"), std::nullopt);
}

// Under a Turkish locale the C library's toupper leaves 'i' alone (its capital there is the dotted
// İ): names folded by the locale would miss EDIT1, and the coordinate boxes keep the wrong font.
TEST(FormDefinition, NamesFoldOnlyAsciiLettersWhateverTheLocale) {
  const ScopedLocale turkish("tr_TR.UTF-8");
  if (!turkish) GTEST_SKIP() << "locale tr_TR.UTF-8 is not installed";
  MemoryForm form;
  Program program(form, form);
  program.FSIZE("edit", 1, 6, 14);
  for (Ctl edit : {Ctl::EDIT1, Ctl::EDIT2, Ctl::EDIT3, Ctl::EDIT4, Ctl::EDIT5, Ctl::EDIT6})
    EXPECT_EQ(form.FontOf(edit).pixelHeight, 14) << Definition(edit).name;
  EXPECT_EQ(FindControl("bmpbutton1"), Ctl::BMPBUTTON1);
  EXPECT_EQ(FindControl("ED\u0130T1"), std::nullopt);  // the dotted capital İ is no ASCII letter
  EXPECT_EQ(FindControl("ed\u0131t1"), std::nullopt);  // nor is the dotless ı
}

using FormSetUp = ProgramTest;

TEST_F(FormSetUp, FillsTheComboListsInOrder) {
  EXPECT_EQ(form.Items(Ctl::COMBO1), Chords());
  std::vector<std::string> tips = Chords();
  tips.insert(tips.begin(), "");
  EXPECT_EQ(form.Items(Ctl::COMBO7), tips);
  const std::vector<std::string> spars = {"", "3×3", "4×4", "5×5"};
  EXPECT_EQ(form.Items(Ctl::COMBO2), spars);
  EXPECT_EQ(form.Items(Ctl::COMBO3), spars);
  EXPECT_EQ(form.Items(Ctl::COMBO4), spars);
  EXPECT_EQ(form.Items(Ctl::COMBO5), (std::vector<std::string>{"", "3×3", "4×4", "5×5", "2×5"}));
  EXPECT_EQ(form.Items(Ctl::COMBO6), (std::vector<std::string>{"", "1", "2", "3", "4"}));
}

TEST_F(FormSetUp, SelectsNothingAndKeepsTheFormsFirstContents) {
  for (Ctl combo :
       {Ctl::COMBO1, Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5, Ctl::COMBO6, Ctl::COMBO7}) {
    EXPECT_EQ(form.SelectedIndex(combo), std::nullopt);
    EXPECT_EQ(form.Text(combo), "");
  }
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) EXPECT_FALSE(form.IsChecked(check));
  EXPECT_EQ(form.Text(Ctl::EDIT4), "5");
  EXPECT_EQ(form.Text(Ctl::EDIT5), "20");
  EXPECT_EQ(form.Text(Ctl::EDIT6), "");
}

TEST_F(FormSetUp, HintTextIsThreeSentencesJoinedByCarriageReturns) {
  EXPECT_EQ(form.Text(Ctl::TEXT5),
            "再描画してからデータを出力してください。\r"
            "細かい部分はsvgエデッタで編集してください。\r"
            "またはsvgをdxfに変換してCADで編集してください。");
}

TEST_F(FormSetUp, SetsTheGothicFaceOnEveryNumberedControlItReaches) {
  // The push buttons are numbered 1, 2 and 4: the missing 3 is passed over silently.
  for (const ControlDef& def : FormControls()) {
    const bool reached = def.kind == ControlKind::Label || def.kind == ControlKind::PushButton ||
                         def.kind == ControlKind::SingleLineEdit || def.kind == ControlKind::MultiLineEdit ||
                         def.kind == ControlKind::ReadOnlyMultiLineEdit ||
                         def.kind == ControlKind::DropDownList || def.id == Ctl::CHECK1 ||
                         def.id == Ctl::CHECK2 || def.id == Ctl::CHECK3;
    const MemoryForm::Font& font = form.FontOf(def.id);
    if (reached) {
      EXPECT_EQ(font.face, "ＭＳ ゴシック") << def.name;
      EXPECT_EQ(font.pixelHeight, 14) << def.name;
    } else {
      EXPECT_EQ(font.pixelHeight, 0) << def.name << " keeps the form's own font";
    }
  }
}

TEST_F(FormSetUp, FontSizeZeroStandsFor14AndTheFirstNumberIsAlwaysTried) {
  program.FSIZE("Edit", 4, 1, 0);  // a range that runs backwards still tries its first number
  EXPECT_EQ(form.FontOf(Ctl::EDIT4).pixelHeight, 14);
  program.FSIZE("edit", 2, 2, 19.5);
  EXPECT_EQ(form.FontOf(Ctl::EDIT2).pixelHeight, 20);
}

TEST_F(FormSetUp, ListsShowEveryBuiltInPointAtZeroUntilAChordIsChosen) {
  const std::vector<std::string> xs = LinesOf(Ctl::EDIT2), ys = LinesOf(Ctl::EDIT3);
  ASSERT_EQ(xs.size(), 123u);  // 122 lines, each ending in CR LF
  EXPECT_EQ(xs[0], "  1    0.00");
  EXPECT_EQ(ys[121], "122    0.00");
  EXPECT_EQ(xs[122], "");
  for (int x = 0; x < PictureImage::kWidth; ++x)
    for (int y = 0; y < PictureImage::kHeight; ++y) ASSERT_FALSE(program.Picture.IsPixelSet(x, y));
}

}  // namespace
}  // namespace ribnest
