// The window's free spars: the "スパーの追加" table keeps its spars for the next start, refuses a row it
// cannot read, and its spars reach the drawing through the background's context menu.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/free_spars_dialog.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// Sets a row of the table as a user does.
void FillRow(FreeSparsDialog* dialog, int row, double at, bool mm, double width, double depth, bool lower) {
  // Columns are fixed by position: 0 place, 1 unit (index 0 percent, 1 mm), 2 width, 3 depth, 4
  // side (index 1 lower). The casts are unchecked, so the row must already have been added, and a
  // change of column order or widget type has to be repeated here.
  auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("freeSparsTable"));
  static_cast<QDoubleSpinBox*>(table->cellWidget(row, 0))->setValue(at);
  static_cast<QComboBox*>(table->cellWidget(row, 1))->setCurrentIndex(mm ? 1 : 0);
  static_cast<QDoubleSpinBox*>(table->cellWidget(row, 2))->setValue(width);
  static_cast<QDoubleSpinBox*>(table->cellWidget(row, 3))->setValue(depth);
  static_cast<QComboBox*>(table->cellWidget(row, 4))->setCurrentIndex(lower ? 1 : 0);
}

// click() does nothing on a disabled button, so a caller may click past the point where the dialog
// disables it.
void Click(FreeSparsDialog* dialog, const char* button) {
  dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Builds the expected list from the short text form, such as "42.5mm:3x2.25:lower". Each text must
// be readable: the result of ReadFreeSpar is dereferenced without a check.
std::vector<FreeSpar> Spars(std::initializer_list<const char*> texts) {
  std::vector<FreeSpar> spars;
  for (const char* text : texts) spars.push_back(*ReadFreeSpar(text));
  return spars;
}

}  // namespace

// Both tests share one settings folder and run in the order declared. The first expects an empty
// store at its start and empties it again at its end, so the second opens the dialog without kept
// rows.
class FreeSparsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(settingsFolder_.IsValid()); }

  void tableKeepsTheSparsForTheNextStart() {
    QVERIFY(LoadFreeSpars().empty());  // none at first
    QWidget parent;
    QString refusal;
    // The answer has to be armed before AskFreeSpars is called, because that call blocks until the
    // dialog closes.
    test::WhenModal<FreeSparsDialog>([&](FreeSparsDialog* dialog) {
      Click(dialog, "addSparButton");
      Click(dialog, "addSparButton");
      FillRow(dialog, 0, 100, false, 6, 3, false);  // 100 % is no place on the rib
      FillRow(dialog, 1, 42.5, true, 3, 2.25, true);
      // accept() on the bad row shows the message box and blocks in it, so the box's answer is
      // armed first. That answer corrects row 0 and accepts the dialog again while the outer
      // accept() is still running.
      test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        refusal = box->text();
        box->accept();
        FillRow(dialog, 0, 30, false, 6, 3, false);
        dialog->accept();
      });
      dialog->accept();
    });
    const auto chosen = AskFreeSpars(&parent);
    QVERIFY(refusal.contains(QStringLiteral("1行目")));
    QVERIFY(chosen);
    QVERIFY(*chosen == Spars({"30%:6x3", "42.5mm:3x2.25:lower"}));
    QVERIFY(LoadFreeSpars() == *chosen);

    // Shown again with what was kept; a cancel keeps it, eight rows are the most.
    int rows = 0;
    bool addEnabled = true;
    test::WhenModal<FreeSparsDialog>([&](FreeSparsDialog* dialog) {
      rows = dialog->findChild<QTableWidget*>(QStringLiteral("freeSparsTable"))->rowCount();
      // Two rows are already there, so ten more clicks are enough to reach the limit; the clicks
      // after that meet a disabled button.
      for (int k = 0; k < 10; ++k) Click(dialog, "addSparButton");
      addEnabled = dialog->findChild<QPushButton*>(QStringLiteral("addSparButton"))->isEnabled();
      dialog->reject();
    });
    QVERIFY(!AskFreeSpars(&parent));
    QCOMPARE(rows, 2);
    QVERIFY(!addEnabled);
    QVERIFY(LoadFreeSpars() == *chosen);

    test::WhenModal<FreeSparsDialog>([&](FreeSparsDialog* dialog) {
      Click(dialog, "removeSparButton");
      Click(dialog, "removeSparButton");
      dialog->accept();
    });
    // An accepted empty table gives an empty list, which is not the same as the missing value a
    // cancel gives.
    QVERIFY(AskFreeSpars(&parent) == std::vector<FreeSpar>{});
    QVERIFY(LoadFreeSpars().empty());
  }

  void menuItemBringsTheSparsToTheDrawing() {
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
    program.Start();
    test::Choose(form, Ctl::COMBO1, "150");
    test::RunQueued(program);
    const int before = program.SegCount;

    // Menu and dialog each get their answer before the right click, since nothing after the click
    // could reach them while they block.
    test::WhenPopup<QMenu>([](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("スパーの追加(&S)...")) action->trigger();
      menu->close();
    });
    test::WhenModal<FreeSparsDialog>([](FreeSparsDialog* dialog) {
      Click(dialog, "addSparButton");
      FillRow(dialog, 0, 45, false, 6, 3, false);
      dialog->accept();
    });
    // Sent to the window rather than to a widget, so the point must stay on bare background for
    // the context menu to come up.
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
    QVERIFY(test::WaitUntil([&] { return !form.FreeSpars().empty(); }));
    QVERIFY(form.FreeSpars() == Spars({"45%:6x3"}));
    // Like every other setting it is drawn at the next redraw.
    QTest::mouseClick(form.Widget(Ctl::BUTTON4), Qt::LeftButton);
    test::RunQueued(program);
    // One spar adds three segments. The last one is read at index SegCount itself, so the segments
    // count from 1.
    QCOMPARE(program.SegCount, before + 3);
    QCOMPARE(program.SegKind[program.SegCount], Layer::Spar);
  }

 private:
  // Its constructor redirects QSettings, so it has to exist before a test loads or keeps spars,
  // and it lives as long as the test object.
  test::OwnSettingsFolder settingsFolder_;
};

QTEST_MAIN(FreeSparsTest)
#include "free_spars_test.moc"
