// The main loop: one pass per notification in order of arrival, the queue's bound, the fixed
// sequences, the clear command and closing the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_fixture.h"
#include "test_folder.h"

namespace ribnest {
namespace {

using MainLoop = ProgramTest;

struct Flags {
  int redraw, data, chord, command;
  friend bool operator==(const Flags&, const Flags&) = default;
};

Flags FlagsOf(const Program& p) {
  return {p.RedrawFlag, p.DataChangedFlag, p.ChordChangedFlag, p.CommandFlag};
}

TEST_F(MainLoop, NotificationsMadeDuringALongPassEachGetAPassOfTheirOwnInOrder) {
  form.Select(Ctl::COMBO7, "100");
  form.Type(Ctl::EDIT6, "3");
  const std::filesystem::path folder = TestFolder("main-loop");
  form.saveAnswers.push_back((folder / "loop").string());
  SelectRoot("150");
  bool typed = false;
  form.whileServicing = [&] {
    if (typed) return;
    typed = true;
    form.Type(Ctl::EDIT1, "0 0\r\n1 0");
    form.Type(Ctl::EDIT1, "0 0\r\n1 0\r\n0.5 0.1");
    form.Click(Ctl::BUTTON4);
  };
  form.Click(Ctl::BUTTON2);
  ASSERT_TRUE(program.WaitEvent());
  program.RunPass();  // the export, during which the user typed twice and clicked redraw
  ASSERT_EQ(program.QueuedNotifications(), 3u);

  const Flags expected[] = {{0, 1, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  for (const Flags& flags : expected) {
    ASSERT_TRUE(program.WaitEvent());
    EXPECT_EQ(FlagsOf(program), flags);
    program.RunPass();
    EXPECT_EQ(FlagsOf(program), (Flags{0, 0, 0, 0}));
  }
  EXPECT_EQ(program.PointCount, 3);
  std::filesystem::remove_all(folder);
}

TEST_F(MainLoop, QueueHoldsAtMost64AndDropsTheRest) {
  for (int i = 0; i < 64; ++i) EXPECT_TRUE(program.Post(Notification::BUTTON4_ON));
  EXPECT_FALSE(program.Post(Notification::BUTTON1_ON));
  EXPECT_EQ(program.QueuedNotifications(), 64u);
  RunQueued();
  EXPECT_EQ(program.QueuedNotifications(), 0u);
  EXPECT_EQ(form.Text(Ctl::EDIT1).empty(), false);  // the dropped clear never ran
}

TEST_F(MainLoop, RedrawReadsTheChordAfterScalingTheChangesBefore) {
  SelectRoot("150");
  program.ChordText = "120";  // as an export of several ribs could leave it
  Redraw();
  EXPECT_EQ(program.ChordMm, 120.0f);   // scaled with the chord left behind...
  EXPECT_EQ(program.ChordText, "150");  // ...then read from COMBO1
  program.ChordText = "120";
  form.Type(Ctl::EDIT1, form.Text(Ctl::EDIT1));
  RunQueued();
  EXPECT_EQ(program.ChordMm, 150.0f);
}

TEST_F(MainLoop, ClearEmptiesPictureAndBoxesAndLaterCommandsDoNothing) {
  SelectRoot("150");
  form.Click(Ctl::BUTTON1);
  RunQueued();
  for (Ctl box : {Ctl::EDIT1, Ctl::EDIT2, Ctl::EDIT3}) EXPECT_EQ(form.Text(box), "");
  Redraw();
  EXPECT_EQ(form.Text(Ctl::EDIT2), "");
  form.Click(Ctl::BUTTON2);
  RunQueued();
  EXPECT_TRUE(form.saveRequests.empty());
  EXPECT_TRUE(form.messages.empty());
  for (int x = 0; x < PictureImage::kWidth; ++x) ASSERT_FALSE(program.Picture.IsPixelSet(x, 50));
}

TEST_F(MainLoop, OneLineOfCoordinatesKeepsTheListsAndTheDrawing) {
  SelectRoot("150");
  const std::string xs = form.Text(Ctl::EDIT2);
  const int segments = program.SegCount;
  form.Type(Ctl::EDIT1, " 0.5 0.1");
  RunQueued();
  EXPECT_EQ(program.PointCount, 1);
  EXPECT_EQ(form.Text(Ctl::EDIT2), xs);
  EXPECT_EQ(program.SegCount, segments);
}

TEST(MainLoopRun, EndsWhenTheWindowIsClosed) {
  MemoryForm form;
  Program program(form, form);
  form.Attach(program);
  form.userActions.push_back([&] { form.Select(Ctl::COMBO1, "120"); });
  form.userActions.push_back([&] { form.Click(Ctl::BUTTON4); });
  program.Run();  // the user closes the window after the two actions
  EXPECT_TRUE(program.WindowClosed());
  EXPECT_EQ(program.ChordText, "120");
  EXPECT_GT(program.SegCount, 100);
}

}  // namespace
}  // namespace ribnest
