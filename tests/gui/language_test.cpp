// The window in English: the engine's texts translated where they reach it, every caption, menu
// item and dialog in English and within its place, the same files in both languages, and the
// Japanese window unchanged when the language is switched back. Also the --lang option.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "export/export_settings.h"
#include "gui/free_spars_dialog.h"
#include "gui/naca_dialog.h"
#include "gui/output_formats_dialog.h"
#include "gui/translation.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// Covers CJK punctuation, hiragana and katakana (3000-30FF), the ideographs (3400-9FFF) and the
// half-width and full-width forms (FF00-FFEF). The sign in "3×3" is U+00D7 and lies outside, so it
// does not count as Japanese.
const QRegularExpression kJapanese(
    QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

// The texts a person reads in a widget and its children, each with the widget's name.
QStringList ReadableTexts(const QWidget& top) {
  // findChildren() searches all levels below the widget. Only the window title, labels and buttons
  // are read; table headers and the items of combo boxes have to be added by the caller.
  QStringList texts{top.windowTitle()};
  for (const QLabel* label : top.findChildren<QLabel*>()) texts += label->text();
  for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) texts += button->text();
  return texts;
}

// Goes down into submenus: an item that opens one gives its own text first, then the texts inside
// it.
QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    texts += action->text();
    if (action->menu()) texts += MenuTexts(*action->menu());
  }
  return texts;
}

// Gives back the whole texts, not only the matching characters, so a failed comparison shows which
// caption is left in Japanese.
QStringList WithJapanese(const QStringList& texts) {
  QStringList found;
  for (const QString& text : texts)
    if (text.contains(kJapanese)) found += text;
  return found;
}

// The room a control's caption has: a check box's text sits beside its indicator, a button's
// between its margins.
int CaptionRoom(const QWidget& widget) {
  // What remains of the width after the style's indicator and the gap beside it.
  if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(check);
    return check->width() - check->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, check) -
           check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, check);
  }
  // Margin and frame are taken off on both sides: a button 88 wide with a margin of 6 and a frame
  // of 2 leaves 88 - 12 - 4 = 72.
  if (qobject_cast<const QPushButton*>(&widget))
    return widget.width() - 2 * widget.style()->pixelMetric(QStyle::PM_ButtonMargin) -
           2 * widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  return widget.width();
}

// The titles of the windows of type W as they show.
template <class W>
class ShownTitles : public QObject {
 public:
  // Filters the whole application, so dialogs created later by other code are seen too. Qt drops
  // the filter when this object is destroyed.
  ShownTitles() { qApp->installEventFilter(this); }
  QStringList titles;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Adds a title at each Show event, so a window shown twice is listed twice. Returning false
    // below lets the event go on to its widget.
    if (event->type() == QEvent::Show && qobject_cast<W*>(object))
      titles += static_cast<QWidget*>(object)->windowTitle();
    return false;
  }
};

// A file that cannot be opened gives a marker instead of empty bytes, so that it cannot be taken
// for an empty file.
QByteArray BytesOfFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

// The language is shared by the whole process, not held by a form. Each test that needs English
// switches to it, and cleanup() goes back to Japanese, so every test and every data row starts
// from Japanese.
class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(settingsFolder_.IsValid()); }
  // Runs after a failed test as well, so a failure in English does not carry over into the next
  // test.
  void cleanup() { UseLanguage(Language::Japanese); }

  // Each row pairs a text as the engine writes it with the English expected for it. Where
  // WrittenNote or PartsNoteText can build the text, the row calls it, so a change of the engine's
  // wording shows up here.
  void engineTextsInEnglish_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    auto row = [](const char* name, const std::string& text, const char* english) {
      QTest::newRow(name) << QString::fromStdString(text) << QString::fromUtf8(english);
    };
    row("caption", "警告", "Warning");
    row("one file written", WrittenNote({"/tmp/w-1.svg"}), "Written:\n/tmp/w-1.svg");
    row("files written, the rib unnumbered",
        WrittenNote({"/tmp/w-1.svg", "/tmp/w-1.dxf"}) + "\nリブが薄いため番号を付けませんでした。",
        "Written:\n/tmp/w-1.svg\n/tmp/w-1.dxf\nThe rib is too thin for its number and has none.");
    row("not written, the system's reason",
        "/tmp/w-1.svg" + std::string("を出力できませんでした。\n") + "Permission denied",
        "/tmp/w-1.svg could not be written.\nPermission denied");
    // Same first line as the row before, but this reason is one of the program's own and has to be
    // translated too, where the system's message passed through as it was.
    row("not written, a reason of the program", "/tmp/w.dxfを出力できませんでした。\n座標が大きすぎます。",
        "/tmp/w.dxf could not be written.\nThe coordinates are too large.");
    // The positions are in hundredths of a millimetre: 1250 reads as "x 12.5 mm" and 13000 as "x
    // 130 mm". The true in the second warning makes it speak of the aileron part.
    PartsNote parts{"/tmp/w-1.svg",
                    {{1250, PartWarning::Kind::CutInTwo, false}, {13000, PartWarning::Kind::ThinWeb, true}},
                    "12.5 %"};
    row("a rib's parts", WrittenNote({"/tmp/w-1.svg"}) + PartsNoteText(parts),
        "Written:\n/tmp/w-1.svg\nThe lightening holes take 12.5 % off the weight.\nWarning, x 12.5 mm: the "
        "rib is "
        "cut in two.\nWarning, x 130 mm: the wood left of the aileron part is too thin.");
    row("written, not flushed",
        "/tmp/w-1.svgを出力しましたが，フォルダーの内容をディスクに確定できませんでした。\nInput/output "
        "error",
        "/tmp/w-1.svg was written, but the folder could not be flushed to the disk.\nInput/output error");
    row("half a section",
        "/tmp/half.dat\n\n点は 31 行目で終わり，始点から翼弦長の 0.98 "
        "倍離れています。翼型の一部しか読み込めていない可能性があります。",
        "/tmp/half.dat\n\nThe points end at line 31, 0.98 times the chord away from where they began. Only a "
        "part of "
        "the airfoil may have been read.");
    // The "%2" belongs to the file name. If the name were put into the pattern and the pattern
    // then filled again, as with chained QString::arg calls, it would be replaced.
    row("a name that holds a placeholder", "/tmp/100%2 wing.svg: 座標が大きすぎます。",
        "/tmp/100%2 wing.svg: the coordinates are too large.");
    // The file name contains the very text of the "caption" row and must still come out unchanged,
    // so known texts may not be replaced wherever they occur.
    row("a name that holds a known text", "/tmp/警告.svgを出力しました。", "Written:\n/tmp/警告.svg");
    // The notes follow each other without a line break, so splitting at line ends is not enough to
    // find them.
    row("two notes side by side",
        "シートへの配置を中止しました。シートのファイルは出力していません。型紙（PDF）も出力していません。",
        "The layout on sheets was stopped. No sheet files were written. No printed template (PDF) was "
        "written either.");
    row("the finished note with an unnumbered root",
        "svgファイルの出力が終了しました。\n/tmp/w.svg: リブが薄いため番号を付けませんでした。",
        "The SVG files have been written.\n/tmp/w.svg: the rib is too thin for its number and has none.");
    row("a rib too large for the sheet",
        "/tmp/w-3.svg のリブ（152.4 x 18.75 mm）は 80 x 600 mm のシートに、間隔 2 mm では収まりません。",
        "The rib of /tmp/w-3.svg (152.4 x 18.75 mm) does not fit on a sheet of 80 x 600 mm with a gap of 2 "
        "mm.");
    row("the sheets' note",
        WrittenNote({"/tmp/w-sheet-1.dxf", "/tmp/w-sheet-1.svg"}) +
            "\nリブ 16 枚をシート 2 枚（80 x 600 mm）に配置しました。シートの面積の 41.2% を使っています。",
        "Written:\n/tmp/w-sheet-1.dxf\n/tmp/w-sheet-1.svg\nRibs laid out: 16, on sheets: 2 (80 x 600 mm). "
        "They use 41.2% of the sheets' area.");
    // Japanese names the ribs (4) before the parts (8) and English the parts first, so the values
    // must be placed by what they are and not by their order. The leading line break is kept.
    row("the sheets' note, the ribs in parts",
        "\nリブ 4 枚の部品 8 個をシート 1 枚（100 x 300 mm）に配置しました。シートの面積の 13.0 % "
        "を使っています。",
        "\nLaid out: 8 parts of 4 ribs, on sheets: 1 (100 x 300 mm). They use 13.0 % of the sheets' area.");
    // The lines end in a lone CR here, and the English text keeps those instead of turning them
    // into LF.
    row("the hint, its lines ended by CR",
        "再描画してからデータを出力してください。\r細かい部分はsvgエデッタで編集してください。\r"
        "またはsvgをdxfに変換してCADで編集してください。",
        "Redraw before you write out the data.\rEdit the fine details in an SVG editor,\r"
        "or convert the SVG to DXF and edit it in CAD.");
    // A text with no translation comes back whole, CR LF and blank line included.
    row("what the catalogue does not know", "3×3\r\n\r\nもの", "3×3\r\n\r\nもの");
    row("nothing", "", "");
  }
  void engineTextsInEnglish() {
    QFETCH(QString, text);
    QFETCH(QString, english);
    const std::string engine = text.toStdString();
    // cleanup() has left the window in Japanese, so this comparison comes before the switch to
    // English.
    QCOMPARE(Translated(engine), text);  // Japanese: the engine's own text, untouched
    UseLanguage(Language::English);
    QCOMPARE(Translated(engine), english);
  }

  void englishWindowDialogsAndMenuHoldNoJapanese() {
    // Switched before the form is built, so this covers a window that starts in English; the
    // change on an open window has its own test below.
    UseLanguage(Language::English);
    MainForm form;
    Program program(form, form);
    program.Start();
    QCOMPARE(WithJapanese(ReadableTexts(form)), QStringList());
    QCOMPARE(form.As<QAbstractButton>(Ctl::BUTTON2)->text(), QStringLiteral("Export SVG"));
    QCOMPARE(form.As<QLabel>(Ctl::TEXT5)->text().count(u'\n'), 2);  // three lines, as in Japanese
    // The engine reads its own texts back, whatever the window shows.
    QCOMPARE(form.Text(Ctl::BUTTON1), std::string("クリア"));
    QVERIFY(form.Text(Ctl::TEXT5).starts_with("再描画してから"));

    // Every caption within its place: the form's sizes stay as laid out.
    for (const ControlDef& def : FormControls()) {
      // Controls that are neither labels nor buttons give an empty caption, which has no width and
      // passes. Each line of a caption is measured by itself in the widget's own font, because
      // only the longest line has to fit.
      QWidget* widget = form.Widget(def.id);
      const QString caption = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                              : qobject_cast<QAbstractButton*>(widget)
                                  ? qobject_cast<QAbstractButton*>(widget)->text()
                                  : QString();
      const QFontMetrics metrics(widget->font());
      for (const QString& line : caption.split(u'\n'))
        QVERIFY2(metrics.horizontalAdvance(line) <= CaptionRoom(*widget),
                 qPrintable(QStringLiteral("%1: '%2'").arg(widget->objectName(), line)));
    }

    QMenu menu;
    form.AddMenuCommands(menu);
    // Each language keeps its own name in the menu, whichever is shown.
    QCOMPARE(WithJapanese(MenuTexts(menu)), (QStringList{"表示言語 / Language", "日本語"}));

    const OutputFormatsDialog formats(OutputFormats{}, PanelChoices{}, &form);
    QCOMPARE(WithJapanese(ReadableTexts(formats)), QStringList());
    QCOMPARE(formats.windowTitle(), QStringLiteral("Output Formats"));
    // One spar is passed in so that the table has a row: the unit and side lists exist only as
    // cell widgets, and without a row their items would not be checked.
    FreeSparsDialog spars({FreeSpar{true, 3000, 500, 300, true}}, &form);
    QStringList sparTexts = ReadableTexts(spars);
    const auto* table = spars.findChild<QTableWidget*>(QStringLiteral("freeSparsTable"));
    for (int column = 0; column < table->columnCount(); ++column)
      sparTexts += table->horizontalHeaderItem(column)->text();
    for (const QComboBox* choice : table->findChildren<QComboBox*>())
      for (int i = 0; i < choice->count(); ++i) sparTexts += choice->itemText(i);
    QVERIFY(sparTexts.contains(QStringLiteral("Lower")));
    QCOMPARE(WithJapanese(sparTexts), QStringList());

    QStringList naca;
    // The dialog exists only while AskNacaSection blocks, so its texts are copied out before it is
    // rejected. The rejection is also why that call gives no value.
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      naca = ReadableTexts(*dialog);
      dialog->reject();
    });
    QVERIFY(!AskNacaSection(&form, WindowLanguage()));
    QVERIFY(naca.contains(QStringLiteral("NACA Section")));
    QCOMPARE(WithJapanese(naca), QStringList());
  }

  // Runs the same export once in each language with a new form each time, then compares the files
  // byte for byte. Notes, dialog titles and the PDF follow the language; the SVG and DXF files
  // must not.
  void englishExportSaysItInEnglishAndWritesTheSameFiles() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList titles;
    // Indexed by whether the language is English: 0 holds the Japanese run's files, 1 the English
    // run's.
    QByteArrayList files[2];
    for (const Language language : {Language::Japanese, Language::English}) {
      UseLanguage(language);
      MainForm form;
      form.show();
      Program program(form, form);
      QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
      ExportSettings settings;
      // Turns on the DXF, the SVG in millimetres and the labels in one go. The paper chosen below
      // adds the PDF, which accounts for the third note.
      settings.formats.dxf = settings.formats.svgMm = settings.formats.labels = true;
      settings.panel.printPaper = Paper::A4;
      form.SetExportSettings(settings);  // the language is the window's
      program.Start();
      test::Choose(form, Ctl::COMBO2, "3×3");
      test::Choose(form, Ctl::COMBO7, "150");
      test::Choose(form, Ctl::COMBO1, "120");
      test::RunQueued(program);

      // A tip above the root is refused, with a warning in the window's language.
      QString caption, warning;
      // Armed before the click, because the warning blocks inside RunQueued while the program
      // handles the button.
      test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        warning = box->text();
        box->accept();
      });
      QTest::mouseClick(form.Widget(Ctl::BUTTON2), Qt::LeftButton);
      test::RunQueued(program);
      if (language == Language::English) {
        QCOMPARE(caption, QStringLiteral("Warning"));
        QCOMPARE(warning,
                 QStringLiteral("Make the tip chord (Tip) no larger than the root chord (Root chord)."));
      } else {
        QCOMPARE(caption, QStringLiteral("警告"));
      }

      // The chord of 101 is now below the root's 150, so the export is no longer refused. The "2"
      // in EDIT6 makes a series of two ribs.
      test::Choose(form, Ctl::COMBO7, "101");
      test::Choose(form, Ctl::COMBO1, "150");
      form.As<QLineEdit>(Ctl::EDIT6)->setText("2");
      test::RunQueued(program);
      // Created only now and once per language, so it records just this export's save dialog and
      // stops listening at the end of the pass.
      ShownTitles<QFileDialog> saveDialogs;
      const QString base = folder.filePath(language == Language::English ? "en" : "ja");
      const QStringList notes = test::ExportFromWindow(form, program, base);
      QCOMPARE(notes.size(), 4);  // the two ribs of the series, the template, the end
      const QByteArray pdf = BytesOfFile(base + "-print.pdf");
      if (language == Language::English) {
        QCOMPARE(WithJapanese(notes), QStringList());
        // The notes show paths with the system's own separators, while QTemporaryDir gives forward
        // slashes.
        const QString native = QDir::toNativeSeparators(base);
        QCOMPARE(notes[0], "Written:\n" + native + "-1.svg\n" + native + "-1.dxf\n" + native + "-1.mm.svg");
        QCOMPARE(notes[2], "Written:\n" + native + "-print.pdf");
        QCOMPARE(notes[3], QStringLiteral("The SVG files have been written."));
        // Parentheses inside a PDF text string are escaped with a backslash, so the search text
        // has to contain the backslashes too.
        QVERIFY(pdf.contains("(Print at 100 % \\(actual size\\): no scaling, no fit to page.)"));
      } else {
        QVERIFY(pdf.contains("/Encoding /UniJIS-UCS2-H"));  // the instructions in Japanese
      }
      titles += saveDialogs.titles;
      // The PDF is left out because its instructions differ by language. A file that only one of
      // the runs wrote puts the "(missing)" marker against real content and fails the comparison.
      for (const char* suffix : {".svg", ".dxf", ".mm.svg", "-1.svg", "-2.dxf", "-2.mm.svg"})
        files[language == Language::English] += BytesOfFile(base + suffix);
    }
    // Exactly one save dialog per export, in the order of the language loop.
    QCOMPARE(titles, (QStringList{"名前を付けて保存", "Save As"}));
    QCOMPARE(files[1], files[0]);
  }

  // The reference image comes from a second form that is never switched, so anything the change to
  // English leaves behind, such as a font, a size or a caption, shows as a difference.
  void switchingBackShowsTheJapaneseWindowPixelForPixel() {
    MainForm untouched;
    untouched.show();
    Program first(untouched, untouched);
    first.Start();
    const QImage japanese = untouched.grab().toImage();

    MainForm form;
    form.show();
    Program program(form, form);
    program.Start();
    // The user's way: a right click on the grey background, 表示言語 / Language, one of the two.
    auto choose = [&form](int item) {
      // Returned to the caller, and read before the trigger because choosing the item moves the
      // tick. The menu's answer writes it by reference, so the menu must have closed before this
      // call returns.
      bool checkedBefore = false;
      test::WhenPopup<QMenu>([&](QMenu* menu) {
        QMenu* languages = menu->findChild<QMenu*>(QStringLiteral("languageMenu"));
        QVERIFY(languages && languages->actions().size() == 2);
        checkedBefore = languages->actions()[item]->isChecked();
        languages->actions()[item]->trigger();
        menu->close();
      });
      // This point has to stay clear of every control, or the event would not stand for a click on
      // the background.
      const QPoint background(700, 580);
      QContextMenuEvent click(QContextMenuEvent::Mouse, background, form.mapToGlobal(background));
      QApplication::sendEvent(&form, &click);
      return checkedBefore;
    };

    // Item 0 is Japanese and item 1 English. WindowLanguage() is what is shown now and
    // SavedLanguage() what the next start reads, so the two are checked separately.
    QVERIFY(!choose(1));  // English, not ticked so far, and kept for the next start
    QCOMPARE(WindowLanguage(), Language::English);
    QCOMPARE(SavedLanguage(), Language::English);
    QCOMPARE(form.As<QAbstractButton>(Ctl::BUTTON4)->text(), QStringLiteral("Redraw"));
    // Makes sure the window really changed; without it the last comparison would also pass if the
    // switch did nothing.
    QVERIFY(form.grab().toImage() != japanese);

    QVERIFY(!choose(0));
    QCOMPARE(SavedLanguage(), Language::Japanese);
    QCOMPARE(form.grab().toImage(), japanese);
  }

  // The option is read when the program starts, so the real executable is run as a process of its
  // own.
  void commandLineTakesJaOrEn() {
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(environment);
    // An unknown language must end the program with exit code 1 and a message on standard error,
    // not fall back to one of the two. RIBNEST_WINDOW is a macro that holds the program's path.
    window.start(QStringLiteral(RIBNEST_WINDOW), {QStringLiteral("--lang"), QStringLiteral("fr")});
    QVERIFY(window.waitForFinished(30000));
    QCOMPARE(window.exitCode(), 1);
    QVERIFY2(window.readAllStandardError().contains("--lang takes ja or en"), "no word on --lang");

    // The same QProcess can be started again because the first run has finished, and it keeps the
    // environment set above. The help goes to standard output, not to standard error.
    window.start(QStringLiteral(RIBNEST_WINDOW), {QStringLiteral("--help")});
    QVERIFY(window.waitForFinished(30000));
    QVERIFY(window.readAllStandardOutput().contains("--lang <ja|en>"));
  }

 private:
  // Choosing a language in the menu saves it, so the tests need a settings folder of their own
  // from before the first one runs.
  test::OwnSettingsFolder settingsFolder_;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
