// The window's sheet planking: the "出力形式" dialog keeps its thickness and the front sheets' end,
// refuses an end it cannot read, and the next drawing follows them.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

#include "gui/output_formats_dialog.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// The planking segments of the last drawing, in the order drawn.
std::vector<Program::SegmentPx> Planking(const Program& program) {
  std::vector<Program::SegmentPx> lines;
  for (const Program::SegmentPx& s : program.SegmentsPx)
    if (s.kind == Layer::Planking) lines.push_back(s);
  return lines;
}

}  // namespace

class SheetingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(settingsFolder_.IsValid()); }

  void dialogKeepsTheSheetingAndTheNextDrawingFollowsIt() {
    QVERIFY(LoadSheeting() == Sheeting{});  // 1 mm to a third of the chord at first
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
    program.Start();
    qobject_cast<QCheckBox*>(form.Widget(Ctl::CHECK1))->setChecked(true);
    test::Choose(form, Ctl::COMBO1, "150");
    test::RunQueued(program);
    const std::vector<Program::SegmentPx> before = Planking(program);
    QVERIFY(!before.empty());
    QCOMPARE(before.back().x2, 209.0f);  // a third of 628

    int warnings = 0;
    test::WhenPopup<QMenu>([](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("出力形式(&F)...")) action->trigger();
      menu->close();
    });
    test::WhenModal<OutputFormatsDialog>([&](OutputFormatsDialog* dialog) {
      auto* end = dialog->findChild<QComboBox*>(QStringLiteral("sheetEndField"));
      QCOMPARE(end->currentText(), QStringLiteral("1/3"));
      dialog->findChild<QDoubleSpinBox*>(QStringLiteral("sheetThicknessField"))->setValue(2);
      end->setCurrentText(QStringLiteral("1/4"));
      test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        ++warnings;
        box->accept();
      });
      dialog->accept();
      QVERIFY(test::WaitUntil([&] { return warnings == 1; }));
      QVERIFY(dialog->isVisible());
      end->setCurrentText(QStringLiteral("28%"));
      dialog->accept();
    });
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
    const Sheeting chosen{200, {SheetEnd::Kind::Share, 2800}};
    QVERIFY(test::WaitUntil([&] { return form.Sheeting() == chosen; }));
    QCOMPARE(warnings, 1);
    QVERIFY(LoadSheeting() == chosen);

    // Like every other setting it is drawn at the next redraw: the front sheet ends at 28 % of 628
    // (175.84) and runs 2 mm, not 1 mm, under the skin.
    QTest::mouseClick(form.Widget(Ctl::BUTTON4), Qt::LeftButton);
    test::RunQueued(program);
    const std::vector<Program::SegmentPx> after = Planking(program);
    QVERIFY(!after.empty());
    QCOMPARE(after.back().x2, 176.0f);
    QCOMPARE(after.front().x1, before.front().x1);
    QVERIFY(std::abs(after.front().y1 - before.front().y1 - 4.19f) < 0.001f);
    SaveSheeting(Sheeting{});
  }

 private:
  test::OwnSettingsFolder settingsFolder_;
};

QTEST_MAIN(SheetingTest)
#include "sheeting_test.moc"
