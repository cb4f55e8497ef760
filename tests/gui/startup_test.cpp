// The window after the program's start-up set-up: combo lists, first contents, the hint's three
// lines and the fonts the controls end up with.
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "gui_test_support.h"

using namespace ribnest;

namespace {

QStringList Items(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList Chords() {
  QStringList chords;
  for (int c = 101; c <= 200; ++c) chords << QString::number(c);
  return chords;
}

// The rows of an image of text with dark pixels, as bands of consecutive rows: one per line of
// text shown, each with the rightmost column its ink reaches.
struct Band {
  int top, bottom, right;
};
std::vector<Band> TextLines(const QImage& image) {
  std::vector<Band> bands;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    int right = -1;
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) right = x;
    if (right >= 0 && !inBand) bands.push_back(Band{y, y, right});
    if (right >= 0) bands.back().bottom = y, bands.back().right = std::max(bands.back().right, right);
    inBand = right >= 0;
  }
  return bands;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

  MainForm* form_ = nullptr;
  Program* program_ = nullptr;

 private slots:
  void init() {
    form_ = new MainForm;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    program_ = new Program(*form_, *form_);
    program_->Start();
  }
  void cleanup() {
    delete program_;
    delete form_;
  }

  void comboListsHoldTheirItemsAndNoneIsSelected() {
    const QStringList spars = {"", "3×3", "4×4", "5×5"};
    QStringList tips = Chords();
    tips.prepend("");
    const struct {
      Ctl combo;
      QStringList items;
    } expected[] = {
        {Ctl::COMBO1, Chords()},
        {Ctl::COMBO2, spars},
        {Ctl::COMBO3, spars},
        {Ctl::COMBO4, spars},
        {Ctl::COMBO5, spars + QStringList{"2×5"}},
        {Ctl::COMBO6, {"", "1", "2", "3", "4"}},
        {Ctl::COMBO7, tips},
    };
    for (const auto& e : expected) {
      auto* combo = form_->As<QComboBox>(e.combo);
      // The closed box grew or shrank with its new font and stayed in place.
      QCOMPARE(combo->height(), combo->sizeHint().height());
      QCOMPARE(combo->pos(), QPoint(Definition(e.combo).left, Definition(e.combo).top));
      QCOMPARE(Items(combo), e.items);
      QCOMPARE(combo->currentIndex(), -1);
      QCOMPARE(combo->currentText(), QString());
      QCOMPARE(form_->Text(e.combo), std::string());
    }
  }

  void checkBoxesAndEditsKeepTheirFirstContents() {
    for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3, Ctl::CHECK4}) {
      QVERIFY(!form_->As<QCheckBox>(check)->isChecked());
      QVERIFY(!form_->IsChecked(check));
    }
    QCOMPARE(form_->As<QLineEdit>(Ctl::EDIT4)->text(), QStringLiteral("5"));
    QCOMPARE(form_->As<QLineEdit>(Ctl::EDIT5)->text(), QStringLiteral("20"));
    QCOMPARE(form_->As<QLineEdit>(Ctl::EDIT6)->text(), QString());
  }

  // One sentence on each line: each line ends where its sentence does, not where the label is full.
  void theHintShowsThreeLines() {
    QWidget* hint = form_->Widget(Ctl::TEXT5);
    const std::vector<Band> lines = TextLines(hint->grab().toImage());
    QCOMPARE(lines.size(), std::size_t(3));
    const QFontMetrics metrics(hint->font());
    const QStringList sentences = QString::fromStdString(form_->Text(Ctl::TEXT5)).split(u'\r');
    QCOMPARE(sentences.size(), 3);
    for (int i = 0; i < 3; ++i) {
      const int width = metrics.horizontalAdvance(sentences[i]);
      QVERIFY2(
          std::abs(lines[i].right + 1 - width) <= metrics.height(),  // the closing 。 inks only its left half
          qPrintable(QStringLiteral("line %1 ends at %2, its sentence is %3 wide")
                         .arg(i + 1)
                         .arg(lines[i].right + 1)
                         .arg(width)));
    }
  }

  // Every control the set-up reaches shows a 14-pixel fixed-pitch Japanese font; GROUP1 and CHECK4
  // keep the form's 10-point proportional one.
  void controlsUseTheInstalledJapaneseFonts() {
    for (const ControlDef& def : FormControls()) {
      QWidget* w = form_->Widget(def.id);
      const QFontInfo info(w->font());
      if (def.kind == ControlKind::Picture || def.kind == ControlKind::BitmapButton) continue;
      if (def.id == Ctl::GROUP1 || def.id == Ctl::CHECK4) {
        QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(w->font().pointSize(), 10);
        continue;
      }
      QVERIFY2(info.family() == QStringLiteral("IPAGothic"),
               qPrintable(QString::fromUtf8(def.name.data()) + ": " + info.family()));
      QCOMPARE(info.pixelSize(), 14);
      QCOMPARE(w->font().family(),
               QStringLiteral("ＭＳ ゴシック"));  // the face keeps the name the form gave it
    }
    // The text layer's face.
    QCOMPARE(QFontInfo(form_->Layer().Font()).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(QFontInfo(form_->Layer().Font()).pixelSize(), 18);
  }

  void japaneseCaptionsHaveGlyphs() {
    // A caption drawn with a font that lacks the glyphs shows boxes; the resolved face must have them.
    for (Ctl c : {Ctl::BUTTON2, Ctl::TEXT9, Ctl::CHECK1}) {
      const QFontMetrics metrics(form_->Widget(c)->font());
      const QString caption = QString::fromStdString(form_->Text(c));
      for (QChar ch : caption) QVERIFY2(metrics.inFont(ch), qPrintable(caption));
    }
  }

  void check4IsOutOfSight() { QVERIFY(form_->Widget(Ctl::CHECK4)->visibleRegion().isEmpty()); }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
