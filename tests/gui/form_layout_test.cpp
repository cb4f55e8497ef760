// The window against the form's layout: every control's kind, place, size and caption, the
// stacking order, the open lists' heights, clicks through the group frame and the hidden CHECK4.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/bitmap_button.h"
#include "gui/picture_view.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// Editable and read-only text fields are separate kinds, so the kind check covers the read-only
// flag as well.
enum Kind { Label, Button, Check, Line, Multi, ReadOnlyMulti, Combo, Group, Pict, Bitmap };

// The form as laid out, written out again here so that a slip in the program's own table shows.
struct Row {
  // Looked up with FindControl, and also used as the name of the test row.
  const char* name;
  Kind kind;
  int left, top, width, height;
  const char* caption;
};
// The order of the rows is checked too: a row's index is its control's place in the stack, counted
// from the bottom. A new control needs its row where the form creates it. For a Combo the height
// is that of the box together with its open list.
const Row kLayout[] = {
    {"COMBO1", Combo, 204, 48, 72, 504, ""},
    {"BUTTON1", Button, 128, 12, 64, 28, "クリア"},
    {"BUTTON2", Button, 840, 344, 120, 28, "SVGファイル出力"},
    {"TEXT1", Label, 20, 16, 104, 16, "データ貼り付け"},
    {"TEXT2", Label, 204, 20, 80, 16, "X座標最大値"},
    {"TEXT3", Label, 232, 84, 40, 16, "X座標"},
    {"TEXT4", Label, 356, 84, 40, 16, "Y座標"},
    {"TEXT5", Label, 464, 328, 360, 72, ""},
    {"EDIT1", Multi, 16, 48, 180, 336, ""},
    {"EDIT2", ReadOnlyMulti, 204, 104, 116, 276, ""},
    {"PICTURE1", Pict, 12, 412, 948, 140, ""},
    {"EDIT3", ReadOnlyMulti, 324, 104, 116, 276, ""},
    {"TEXT6", Label, 20, 392, 64, 16, "フォルム"},
    {"EDIT4", Line, 484, 88, 64, 24, "5"},
    {"COMBO2", Combo, 576, 88, 64, 160, ""},
    {"COMBO3", Combo, 652, 88, 64, 160, ""},
    {"EDIT5", Line, 888, 184, 64, 24, "20"},
    {"TEXT7", Label, 484, 68, 72, 16, "前縁カット"},
    {"TEXT8", Label, 580, 68, 56, 16, "スパー1"},
    {"CHECK1", Check, 552, 36, 116, 20, "前部上プランク"},
    {"TEXT9", Label, 744, 188, 136, 16, "エルロンカットライン"},
    {"TEXT10", Label, 656, 68, 56, 16, "スパー2"},
    {"COMBO4", Combo, 732, 88, 64, 144, ""},
    {"TEXT11", Label, 740, 68, 56, 16, "スパー3"},
    {"CHECK2", Check, 824, 88, 112, 20, "後部プランク"},
    {"CHECK3", Check, 508, 176, 116, 20, "前部下プランク"},
    {"COMBO5", Combo, 648, 188, 64, 120, ""},
    {"TEXT12", Label, 652, 168, 56, 16, "スパー4"},
    {"BMPBUTTON1", Bitmap, 512, 116, 440, 52, ""},
    {"BUTTON4", Button, 864, 272, 80, 28, "再描画"},
    {"GROUP1", Group, 468, 20, 496, 300, ""},
    {"CHECK4", Check, 484, 65456, 112, 20, "CHECK4"},
    {"COMBO6", Combo, 888, 208, 64, 120, ""},
    {"COMBO7", Combo, 284, 48, 72, 500, ""},
    {"EDIT6", Line, 356, 48, 64, 24, ""},
    {"TEXT13", Label, 292, 20, 44, 16, "最小値"},
    {"TEXT14", Label, 356, 20, 44, 16, "個数"},
    {"TEXT15", Label, 744, 212, 140, 16, "エルロン部分プランク"},
};

// Tests the widget's class and, for text fields, the properties that tell one kind from another. A
// null pointer matches no kind except through Group's cast, which fails on it as well.
bool HasKind(QWidget* w, Kind kind) {
  switch (kind) {
    case Label:
      return qobject_cast<QLabel*>(w) != nullptr;
    case Button:
      return qobject_cast<QPushButton*>(w) != nullptr;
    case Check:
      return qobject_cast<QCheckBox*>(w) != nullptr;
    case Line:
      // 32767 is QLineEdit's default limit, so this fails if the form sets a shorter one.
      return qobject_cast<QLineEdit*>(w) != nullptr && qobject_cast<QLineEdit*>(w)->maxLength() == 32767;
    case Multi:
      return qobject_cast<QPlainTextEdit*>(w) != nullptr && !qobject_cast<QPlainTextEdit*>(w)->isReadOnly();
    case ReadOnlyMulti:
      return qobject_cast<QPlainTextEdit*>(w) != nullptr && qobject_cast<QPlainTextEdit*>(w)->isReadOnly();
    case Combo:
      return qobject_cast<QComboBox*>(w) != nullptr && !qobject_cast<QComboBox*>(w)->isEditable();
    case Group:
      // QLabel and QPlainTextEdit also derive from QFrame, so the cast alone would accept them.
      // Comparing the meta-object demands a plain QFrame.
      return qobject_cast<QFrame*>(w) != nullptr && w->metaObject() == &QFrame::staticMetaObject;
    case Pict:
      return qobject_cast<PictureView*>(w) != nullptr;
    case Bitmap:
      return qobject_cast<BitmapButton*>(w) != nullptr;
  }
  return false;
}

// Reads the text through whichever base class fits; QAbstractButton covers both push buttons and
// check boxes. Widgets without text give a null string, which QCOMPARE treats as equal to the
// table's empty caption.
QString Caption(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  return QString();
}

// The result is dereferenced unchecked, so the name must be one that FindControl knows.
Ctl ControlNamed(const char* name) { return *FindControl(name); }

}  // namespace

// Every test builds its own MainForm, so none depends on changes made by another. Most checks work
// on a form that is never shown; it is shown only where popups or the visible area matter. Only
// the list test needs a Program, as that fills the lists.
class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsSitWhereTheFormPutsThem_data() {
    QTest::addColumn<int>("row");
    // The row's index is passed instead of its values, because the stacking check needs the index
    // itself.
    for (int i = 0; i < int(std::size(kLayout)); ++i) QTest::newRow(kLayout[i].name) << i;
  }

  void controlsSitWhereTheFormPutsThem() {
    QFETCH(int, row);
    const Row& r = kLayout[row];
    MainForm form;
    QWidget* w = form.Widget(ControlNamed(r.name));
    QVERIFY(w != nullptr);
    // With the form as direct parent, the positions below are form coordinates. This holds for the
    // controls inside GROUP1 too: it frames them but doesn't own them.
    QCOMPARE(w->parentWidget(), &form);
    QVERIFY2(HasKind(w, r.kind), w->metaObject()->className());
    QCOMPARE(Caption(w), QString::fromUtf8(r.caption));
    if (r.kind == Combo) {
      // The closed box: the table's left, top and width; the height its font needs.
      QCOMPARE(w->pos(), QPoint(r.left, r.top));
      QCOMPARE(w->width(), r.width);
      QCOMPARE(w->height(), w->sizeHint().height());
      // The table's height is for the open list. COMBO2's 160, for example, must not become the
      // height of its closed box.
      QVERIFY(w->height() < r.height);
    } else {
      QCOMPARE(w->geometry(), QRect(r.left, r.top, r.width, r.height));
    }
    // Creation order is stacking order: the row-th child widget from the bottom.
    QWidgetList stack;
    // Qt keeps child widgets in stacking order, bottom first, and raise() or lower() would change
    // it. Children that are windows of their own are left out, as they would shift the count.
    // COMBO1 must come out at 0 and BUTTON1 at 1.
    for (QObject* child : form.children())
      if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) stack << widget;
    QCOMPARE(stack.indexOf(w), row);
  }

  void theWindowHasItsCaptionColourAndIcon() {
    MainForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Ribnest Ver6"));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(form.autoFillBackground());
    // QIcon doesn't scale pixmaps up, so an icon with only smaller images would fail here.
    QCOMPARE(form.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QCOMPARE(form.As<QPlainTextEdit>(Ctl::EDIT1)->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(form.As<QPlainTextEdit>(Ctl::EDIT1)->palette().color(QPalette::Text), QColor(0, 0, 0));
    QCOMPARE(form.As<QPlainTextEdit>(Ctl::EDIT2)->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(form.size(), QSize(1000, 600));  // without a window manager's frame the client is the outer size
  }

  void artworkHasItsSizesAndColours() {
    const QImage icon(QStringLiteral(":/ribnest/ribnest-icon.png"));
    // An image that fails to load has size 0×0, so this also catches a missing resource.
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    // Counts distinct pixel values over the whole icon; the limit is 16 colours.
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QVERIFY(colours.contains(qRgb(255, 255, 255)));  // the white plane

    const QImage rib(QStringLiteral(":/ribnest/rib-illustration.png"));
    QCOMPARE(rib.size(), QSize(503, 53));
    QVERIFY(!rib.hasAlphaChannel());
    QCOMPARE(rib.pixel(0, 0), qRgb(192, 192, 192));  // grey around the rib

    // The button shows the picture's top-left part unscaled.
    MainForm form;
    // grab() renders the widget without the form being shown.
    const QImage shown = form.Widget(Ctl::BMPBUTTON1)->grab().toImage();
    QCOMPARE(shown.size(), QSize(440, 52));
    // Samples include the first pixel (0, 0) and the last (439, 51) of the 440×52 button. Scaling
    // the 503×53 picture to fit would shift the content, so the same coordinates would no longer
    // match.
    for (QPoint p :
         {QPoint(0, 0), QPoint(10, 40), QPoint(200, 26), QPoint(300, 10), QPoint(439, 51), QPoint(430, 45)})
      QCOMPARE(QColor(shown.pixel(p)), QColor(rib.pixel(p)));
  }

  // Each open list ends within the dropped-down height of the layout and uses most of it.
  void openListsReachTheirLaidOutHeight() {
    MainForm form;
    // At the top of the screen there is room below the boxes; near the bottom edge Qt may open a
    // list upwards.
    form.move(0, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    program.Start();  // fills the lists
    for (const Row& r : kLayout) {
      if (r.kind != Combo) continue;
      auto* combo = form.As<QComboBox>(ControlNamed(r.name));
      // showPopup() does nothing on an empty list, which is why the program has to be started
      // first.
      combo->showPopup();
      // The list sits in a separate top-level window, so its geometry is in screen coordinates and
      // the box's corner is mapped to the same.
      QWidget* popup = combo->view()->window();
      QVERIFY(test::WaitUntil([&] { return popup->isVisible(); }));
      const QPoint comboTop = combo->mapToGlobal(QPoint(0, 0));
      // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge.
      const int listBottom = popup->geometry().bottom() + 1;
      const int row = combo->view()->sizeHintForRow(0);
      const int rowsShown = (popup->height()) / row;
      // For COMBO1 the limit is 48 + 504 = 552 pixels below the form's top.
      QVERIFY2(listBottom <= comboTop.y() + r.height,
               qPrintable(QStringLiteral("%1: list ends at %2, beyond %3")
                              .arg(r.name)
                              .arg(listBottom)
                              .arg(comboTop.y() + r.height)));
      // The list must open below the box; an overlap of one pixel is allowed.
      QVERIFY2(popup->geometry().top() >= comboTop.y() + combo->height() - 1, r.name);
      // With a box 24 pixels high and rows of 17, COMBO2's 160 leaves 136, which is 8 rows. At
      // least 7 must then show, one being given up for the list's borders. A list with fewer
      // entries must show them all.
      const int rowsThatFit = (r.height - combo->height()) / row;
      QVERIFY2(rowsShown >= std::min(combo->count(), rowsThatFit - 1),
               qPrintable(QStringLiteral("%1: %2 rows").arg(r.name).arg(rowsShown)));
      combo->hidePopup();
      // Waits until the list is gone, so the next one doesn't open while this one still holds the
      // popup.
      QVERIFY(test::WaitUntil([&] { return !popup->isVisible(); }));
    }
  }

  // GROUP1 lies above the controls it frames; a click inside it must still reach them.
  void theGroupFrameLetsClicksThrough() {
    MainForm form;
    const QRect group = form.Widget(Ctl::GROUP1)->geometry();
    int inside = 0;
    for (const Row& r : kLayout) {
      QWidget* w = form.Widget(ControlNamed(r.name));
      const QPoint centre = w->geometry().center();
      // Leaves out the frame itself and controls outside it, such as BUTTON1.
      if (r.kind == Group || !group.contains(centre)) continue;
      ++inside;
      // childAt() passes over widgets that are transparent for mouse events and returns the
      // deepest child, which may be a part inside a control. The loop climbs from there to the
      // form's direct child. If nothing is hit, the null pointer fails the check.
      QWidget* hit = form.childAt(centre);
      while (hit && hit->parentWidget() != &form) hit = hit->parentWidget();
      QVERIFY2(hit == w, r.name);
    }
    // Without this, the test would pass with nothing checked if the frame were moved or shrunk.
    QVERIFY(inside > 10);
  }

  void check4IsNeverSeen() {
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* check4 = form.Widget(Ctl::CHECK4);
    // The largest size shows the most of the form, so a control out of sight here is out of sight
    // at smaller sizes too.
    form.resize(form.maximumSize());
    QVERIFY(test::WaitUntil([&] { return form.size() == form.maximumSize(); }));
    QVERIFY(check4->visibleRegion().isEmpty());
    QVERIFY(!form.rect().intersects(check4->geometry()));
    // A control outside the visible area could still take the keyboard focus; without this, Tab
    // might stop at something nobody can see.
    QCOMPARE(check4->focusPolicy(), Qt::NoFocus);
    // Resizing moves nothing.
    QCOMPARE(form.Widget(Ctl::BUTTON2)->geometry(), QRect(840, 344, 120, 28));
  }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
