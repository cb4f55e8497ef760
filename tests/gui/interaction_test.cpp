// What the user does in the window: which actions raise which of the five notifications, the
// edit boxes' line breaks, their character limit and their selection on losing the focus.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "gui/edits.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// A click where the user would make it: at the control's centre, through the window, so that
// whatever lies above the control at that point gets it.
void ClickAt(MainForm& form, Ctl control) {
  // geometry() is in the parent's coordinates, which match the window's only for a control that
  // sits directly on the form.
  QWidget* w = form.Widget(control);
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, w->geometry().center());
}

// Opens the list and clicks the row with the mouse, so the choice goes through the same signals as
// a user's. The row is scrolled into view first, because visualRect() of a row outside the
// viewport gives a point the click would miss. It returns only once the list has closed and the
// index has changed.
void ChooseInList(MainForm& form, Ctl control, int index) {
  auto* combo = form.As<QComboBox>(control);
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  QVERIFY(test::WaitUntil([&] { return list->isVisible(); }));
  const QModelIndex item = list->model()->index(index, 0);
  list->scrollTo(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(item).center());
  QVERIFY(test::WaitUntil([&] { return !list->isVisible(); }));
  QCOMPARE(combo->currentIndex(), index);
}

using N = Notification;

}  // namespace

// Every test gets a new form and a started program from init(). Nothing connects the form's
// notifications to the program except in notificationsQueueInOrder, so elsewhere an action can be
// observed without the program reacting to it.
class InteractionTest : public QObject {
  Q_OBJECT

  MainForm* form_ = nullptr;
  // Built on references to the form, so it must be deleted before the form.
  Program* program_ = nullptr;

 private slots:
  // Waits until the window is exposed, since the tests send mouse events through the window
  // handle.
  void init() {
    form_ = new MainForm;
    form_->move(0, 0);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    program_ = new Program(*form_, *form_);
    program_->Start();
  }
  void cleanup() {
    delete program_;
    delete form_;
  }

  // Only typing in EDIT1, choosing in COMBO1 and the three command buttons raise anything.
  void onlyTheFiveNotificationsAreRaised() {
    MainForm& f = *form_;
    // The cases run in order on one form and build on each other: the arrow key moves COMBO1 on
    // from index 49, which the case before it chose. Where nothing is expected the list is empty,
    // and one stray notification fails the case.
    const struct {
      const char* action;
      std::function<void()> act;
      std::vector<N> expected;
    } cases[] = {
        {"type into EDIT1", [&] { QTest::keyClicks(f.Widget(Ctl::EDIT1), "7"); }, {N::EDIT1_CHANGE}},
        {"paste into EDIT1",
         [&] {
           QGuiApplication::clipboard()->setText("0.5 0.1\n0.6 0.1");
           QTest::keySequence(f.Widget(Ctl::EDIT1), QKeySequence::Paste);
         },
         {N::EDIT1_CHANGE}},
        {"choose in COMBO1", [&] { ChooseInList(f, Ctl::COMBO1, 49); }, {N::COMBO1_CHANGE}},
        {"arrow key in COMBO1",
         [&] { QTest::keyClick(f.Widget(Ctl::COMBO1), Qt::Key_Down); },
         {N::COMBO1_CHANGE}},
        {"click BUTTON1", [&] { ClickAt(f, Ctl::BUTTON1); }, {N::BUTTON1_ON}},
        {"click BUTTON2", [&] { ClickAt(f, Ctl::BUTTON2); }, {N::BUTTON2_ON}},
        {"click BUTTON4", [&] { ClickAt(f, Ctl::BUTTON4); }, {N::BUTTON4_ON}},
        {"type into EDIT4", [&] { QTest::keyClicks(f.Widget(Ctl::EDIT4), "3"); }, {}},
        {"type into EDIT5", [&] { QTest::keyClicks(f.Widget(Ctl::EDIT5), "3"); }, {}},
        {"type into EDIT6", [&] { QTest::keyClicks(f.Widget(Ctl::EDIT6), "3"); }, {}},
        {"type into EDIT2", [&] { QTest::keyClicks(f.Widget(Ctl::EDIT2), "3"); }, {}},
        {"choose in COMBO2", [&] { ChooseInList(f, Ctl::COMBO2, 2); }, {}},
        {"choose in COMBO5", [&] { ChooseInList(f, Ctl::COMBO5, 4); }, {}},
        {"choose in COMBO6", [&] { ChooseInList(f, Ctl::COMBO6, 1); }, {}},
        {"choose in COMBO7", [&] { ChooseInList(f, Ctl::COMBO7, 3); }, {}},
        {"click CHECK1", [&] { ClickAt(f, Ctl::CHECK1); }, {}},
        {"click BMPBUTTON1", [&] { ClickAt(f, Ctl::BMPBUTTON1); }, {}},
        {"click PICTURE1", [&] { ClickAt(f, Ctl::PICTURE1); }, {}},
        {"click TEXT5", [&] { ClickAt(f, Ctl::TEXT5); }, {}},
        {"the program sets EDIT1", [&] { f.SetText(Ctl::EDIT1, "0 0\r\n1 0"); }, {}},
        {"the program sets EDIT2", [&] { f.SetText(Ctl::EDIT2, "1\r\n2"); }, {}},
        {"the program adds to COMBO1", [&] { f.AddItem(Ctl::COMBO1, "201"); }, {}},
        {"the program sets a font", [&] { f.SetFont(Ctl::EDIT1, "ＭＳ ゴシック", 16); }, {}},
    };
    for (const auto& c : cases) {
      // A new log for each case starts empty, and its connection ends with it, so no notification
      // is counted twice.
      test::NotificationLog log(f);
      c.act();
      // Lets anything the action left in the event queue arrive before the log is compared.
      QCoreApplication::processEvents();
      QVERIFY2(log.seen == c.expected, c.action);
    }
    // The check box click went through to the box.
    QVERIFY(f.IsChecked(Ctl::CHECK1));
  }

  // The notifications reach the program's queue in order, one pass each.
  void notificationsQueueInOrder() {
    QObject::connect(form_, &MainForm::Notified, form_, [this](N n) { program_->Post(n); });
    QTest::keyClicks(form_->Widget(Ctl::EDIT1), "12");
    ClickAt(*form_, Ctl::BUTTON4);
    // Two typed characters raise one change each and the button raises one, which makes 3. The
    // queue is never run here, so all of them are still waiting.
    QCOMPARE(program_->QueuedNotifications(), std::size_t(3));
  }

  // "set" is the text given to the box, "read" what Text() must return, and "lines" the number of
  // blocks in the editor. A break at the end opens one more empty line, so "a\r\n" has 2 lines,
  // and the empty text still has 1.
  void multiLineTextHasCrLfBetweenLines_data() {
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<int>("lines");
    QTest::newRow("CR LF") << QByteArray("0.1 0\r\n0.2 0") << QByteArray("0.1 0\r\n0.2 0") << 2;
    QTest::newRow("LF") << QByteArray("a\nb\nc") << QByteArray("a\r\nb\r\nc") << 3;
    QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb") << 2;
    QTest::newRow("empty line") << QByteArray("a\r\n\r\nb") << QByteArray("a\r\n\r\nb") << 3;
    QTest::newRow("trailing break") << QByteArray("a\r\n") << QByteArray("a\r\n") << 2;
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << 1;
    QTest::newRow("full-width") << QByteArray("３×３\r\n　x") << QByteArray("３×３\r\n　x") << 2;
  }
  // Whatever kind of break goes in, CR LF comes out, and the block count shows that a CR LF pair
  // is taken as one break and not as two.
  void multiLineTextHasCrLfBetweenLines() {
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, read);
    QFETCH(int, lines);
    for (Ctl edit : {Ctl::EDIT1, Ctl::EDIT3}) {
      form_->SetText(edit, set.toStdString());
      QCOMPARE(QByteArray::fromStdString(form_->Text(edit)), read);
      QCOMPARE(form_->As<QPlainTextEdit>(edit)->blockCount(), lines);
    }
  }

  // The cursor goes to the end first so that Return adds a line after "0 0" and does not split it.
  void enterTypedInEdit1BreaksTheLineWithCrLf() {
    form_->SetText(Ctl::EDIT1, "0 0");
    auto* edit = form_->As<QPlainTextEdit>(Ctl::EDIT1);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "1 0");
    QCOMPARE(form_->Text(Ctl::EDIT1), std::string("0 0\r\n1 0"));
  }

  // User input stops at 32767 characters, a line break counting as CR LF.
  void editsRefuseInputBeyondTheLimit() {
    auto* edit = form_->As<PlainEdit>(Ctl::EDIT1);
    form_->SetText(Ctl::EDIT1, "");
    QGuiApplication::clipboard()->setText(QString(40000, u'7'));
    QTest::keySequence(edit, QKeySequence::Paste);
    // A paste that is too long is cut to fit, not refused whole: 40000 characters go in and the
    // first 32767 stay.
    QCOMPARE(form_->Text(Ctl::EDIT1).size(), std::size_t(32767));
    // With the box full, neither a digit nor a line break may change the text.
    QTest::keyClicks(edit, "8");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(form_->Text(Ctl::EDIT1), std::string(32767, '7'));

    // One character short of the limit: a line break (two characters) does not fit, a digit does.
    form_->SetText(Ctl::EDIT1, std::string(32766, '1'));
    edit->moveCursor(QTextCursor::End);
    // The box holds 32766 characters and a break counts as two, which would make 32768, so the
    // block count stays 1.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->blockCount(), 1);
    // The "2" brings the text to exactly 32767, and the "3" finds no room.
    QTest::keyClicks(edit, "23");
    QCOMPARE(form_->Text(Ctl::EDIT1), std::string(32766, '1') + "2");

    // Lines pasted in count their breaks; typing over a selection frees its room.
    form_->SetText(Ctl::EDIT1, std::string(32760, '1'));
    edit->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText("ab\ncd\nef");
    QTest::keySequence(edit, QKeySequence::Paste);
    // There is room for 7 characters. "ab", a break and "cd" take 2 + 2 + 2 = 6, and the second
    // break needs two where one is left, so the paste ends there and "ef" is not added.
    QCOMPARE(form_->Text(Ctl::EDIT1), std::string(32760, '1') + "ab\r\ncd");
    QTest::keySequence(edit, QKeySequence::SelectAll);
    // The selected text does not count against the limit for input that replaces it, so the digit
    // is taken although the box was nearly full.
    QTest::keyClicks(edit, "9");
    QCOMPARE(form_->Text(Ctl::EDIT1), std::string("9"));

    // The single-line boxes have the same limit, checked on EDIT6.
    auto* line = form_->As<QLineEdit>(Ctl::EDIT6);
    QGuiApplication::clipboard()->setText(QString(40000, u'3'));
    QTest::keySequence(line, QKeySequence::Paste);
    QCOMPARE(form_->Text(Ctl::EDIT6).size(), std::size_t(32767));
  }

  // The focus events are sent straight to the widgets, so the test does not depend on the desktop
  // really moving the focus. The line edit loses it by Tab and the multi-line box by the mouse.
  void selectionStaysWhenTheFocusMovesOn() {
    auto* line = form_->As<QLineEdit>(Ctl::EDIT5);
    // Selects the first character of the text the box holds after Start(), which is "2".
    line->setSelection(0, 1);
    QFocusEvent lineOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(line, &lineOut);
    QCOMPARE(line->selectedText(), QStringLiteral("2"));

    auto* edit = form_->As<QPlainTextEdit>(Ctl::EDIT1);
    form_->SetText(Ctl::EDIT1, "0.5 0.25");
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(0);
    // The anchor stays at 0 and the cursor moves to 3, which selects the first three characters of
    // "0.5 0.25", "0.5".
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QFocusEvent editOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &editOut);
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("0.5"));
    // Still drawn in the selection colour when the window is not active.
    QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Highlight),
             edit->palette().color(QPalette::Active, QPalette::Highlight));
  }

  void theWheelOverAListWithoutFocusChangesNothing() {
    auto* combo = form_->As<QComboBox>(Ctl::COMBO1);
    // The focus is put on another control first, because the case is a list the pointer is over
    // but which does not have the focus.
    form_->Widget(Ctl::EDIT4)->setFocus();
    test::NotificationLog log(*form_);
    // An angle of -120 is one notch of a common wheel, turned down. A plain QComboBox would take
    // that as a step to the next item.
    QWheelEvent wheel(QPointF(10, 10), combo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    // No item had been chosen, so the index must still be -1.
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(log.seen.empty());
  }
};

QTEST_MAIN(InteractionTest)
#include "interaction_test.moc"
