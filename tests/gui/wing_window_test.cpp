// The wing designer as a user works it: a project opened, a chord typed with the planform and the
// rib following, a value the project refuses marked and kept out, the project saved and read back,
// a bad project named in a warning box, and the export's files as the engine gives them.
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "gui/foam_view.h"
#include "gui/output_formats_dialog.h"
#include "gui/settings.h"
#include "gui/translation.h"
#include "gui/wing_window.h"
#include "gui_test_support.h"
#include "wing/plan.h"
#include "wing/wing_files.h"

using namespace ribnest;

namespace {

std::optional<std::string> ReadFile(const std::string& path, std::string& reason) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    reason = "cannot read";
    return std::nullopt;
  }
  return file.readAll().toStdString();
}

// Types text into an edit as a user does, key by key, and presses Enter, which takes it.
void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// The bytes of every file in a folder but the PDFs (which carry their time of making), by name.
std::map<QString, QByteArray> FilesIn(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    if (name.endsWith(".pdf")) continue;
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
  }
  return files;
}

// The trailing edge's point at the tip, where a tip chord shows on the planform.
PointCmm TipTrailingEdge(const Drawing& planform) { return planform.paths[1].points.back(); }

// The lowest and the highest y at which a rib's outline (its lines) crosses the upright line at x.
std::pair<double, double> DepthAt(const Drawing& lines, double x) {
  double low = 1e18, high = -1e18;
  for (const Path& path : lines.paths) {
    if (path.layer != Layer::Outline) continue;
    const std::size_t n = path.points.size();
    for (std::size_t i = path.closed ? 0 : 1; i < n; ++i) {
      const PointCmm a = path.points[(i + n - 1) % n], b = path.points[i];
      if (a.x == b.x || (a.x - x) * (b.x - x) > 0) continue;
      const double y = a.y + double(b.y - a.y) * (x - a.x) / double(b.x - a.x);
      low = std::min(low, y);
      high = std::max(high, y);
    }
  }
  return {low, high};
}

// A closed path's extents and their middle (a circle's centre, drawn with a vertex at each
// quarter), in hundredths.
struct Extent {
  double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
  double X() const { return (minX + maxX) / 2; }
  double Y() const { return (minY + maxY) / 2; }
};
Extent ExtentOf(const Path& path) {
  Extent e;
  for (const PointCmm& p : path.points) {
    e.minX = std::min(e.minX, double(p.x));
    e.maxX = std::max(e.maxX, double(p.x));
    e.minY = std::min(e.minY, double(p.y));
    e.maxY = std::max(e.maxY, double(p.y));
  }
  return e;
}

// Where a point of the plan (from the first root rib's leading edge) shows in the planform view,
// which fits the plan in with 8 pixels round it.
QPoint OnPlanform(WingWindow& window, PointCmm fromRoot) {
  const auto* view = window.PlanformWidget();
  const Drawing& plan = window.Planform();
  const double scale = std::min((view->width() - 16.0) / double(plan.widthCmm),
                                (view->height() - 16.0) / double(plan.heightCmm));
  const double dx = (view->width() - plan.widthCmm * scale) / 2,
               dy = (view->height() - plan.heightCmm * scale) / 2;
  const PointCmm origin = PlanOrigin(window.Ribs());
  return QPoint(int(dx + (origin.x + fromRoot.x) * scale), int(dy + (origin.y + fromRoot.y) * scale));
}

}  // namespace

// Sheets of 915 x 100 mm for the designer's exports to come: the project's own output.
void ChooseSheetsOf915By100(WingWindow& window) {
  Retype(window.findChild<QLineEdit*>("output.sheet"), "100x915");
}

// Runs act, answering every box it shows; their texts, in order.
QStringList ReadingTheBoxes(const std::function<void()>& act) {
  QStringList texts;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&texts] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        texts << box->text();
        box->accept();
      }
  });
  poll.start();
  act();
  return texts;
}

// Exports the wing to base, answering every box the export shows; their texts, in order.
QStringList ExportAndReadTheBoxes(WingWindow& window, const QString& base) {
  return ReadingTheBoxes([&] { window.ExportWing(base); });
}

// The panels' shapes agree within 0.01 mm and 0.01°.
void CompareShapes(const WingProject& a, const WingProject& b) {
  QCOMPARE(a.panels.size(), b.panels.size());
  QCOMPARE(a.rootChordCmm, b.rootChordCmm);
  QCOMPARE(a.mirror, b.mirror);
  for (std::size_t k = 0; k < a.panels.size(); ++k) {
    const WingPanel &p = a.panels[k], &q = b.panels[k];
    QVERIFY(std::llabs(p.spanCmm - q.spanCmm) <= 1 && std::llabs(p.tipChordCmm - q.tipChordCmm) <= 1);
    QVERIFY(std::llabs(p.sweepCmm - q.sweepCmm) <= 1);
    QVERIFY(std::fabs(p.washout - q.washout) <= 0.01 && std::fabs(p.dihedral - q.dihedral) <= 0.01);
  }
}

// A project of its own in folder: one panel of the built-in airfoil, named name.
QString WriteProject(const QTemporaryDir& folder, const QString& file, const QString& name) {
  const QString path = folder.filePath(file);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return QString();
  out.write(("name = \"" + name +
             "\"\nairfoil = \"built-in\"\nroot_chord = 200\n"
             "[[panel]]\nspan = 300\nribs = 3\ntip_chord = 150\n")
                .toUtf8());
  return path;
}

// Runs act (a close, a click) and answers the question about unsaved changes, if it comes, with the
// button of role `answer`: the question's name, text and buttons' texts, or nothing when none came.
QStringList Answering(QMessageBox::StandardButton answer, const std::function<void()>& act) {
  QStringList seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || !seen.isEmpty()) return;
    seen << box->objectName() << box->text();
    for (QMessageBox::StandardButton b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
      seen << box->button(b)->text();
    box->button(answer)->click();
  });
  poll.start(5);
  act();
  return seen;
}

class WingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsFolder_.IsValid());
  }

  void aChordTypedRedrawsThePlanformAndTheRibAndIsSaved() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QCOMPARE(window.Ribs().size(), std::size_t{15});
    const PointCmm tipBefore = TipTrailingEdge(window.Planform());

    // The last rib selected in the list, then the outer panel's tip chord typed key by key.
    auto* list = window.findChild<QComboBox*>("ribList");
    QCOMPARE(list->itemText(14), QString("R15"));
    list->setCurrentIndex(14);
    emit list->activated(14);
    QCOMPARE(window.SelectedIndex(), std::size_t{14});
    const std::string ribBefore = window.SelectedRib().svg;
    Retype(window.PanelEdit(1, 2), "120");
    QCOMPARE(window.Project().panels[1].tipChordCmm, std::int64_t{12000});
    QCOMPARE(window.Ribs().back().chordCmm, std::int64_t{12000});
    QCOMPARE(TipTrailingEdge(window.Planform()).y - tipBefore.y, std::int64_t{12000 - 14000});
    // The rib shown is the tip rib as the engine draws it at its new chord.
    QVERIFY(window.SelectedRib().svg != ribBefore);
    QCOMPARE(window.SelectedRib().svg, DrawOneRib(OneRibSettingsOf(window.Ribs().back())).svg);
    QVERIFY(window.ProblemText().isEmpty());

    // A chord the project does not take is marked and kept out; the last good one stays.
    Retype(window.PanelEdit(1, 2), "5");
    QCOMPARE(window.Project().panels[1].tipChordCmm, std::int64_t{12000});
    QVERIFY2(window.ProblemText().contains("panel[2].tip_chord"), qPrintable(window.ProblemText()));
    Retype(window.PanelEdit(1, 2), "125.5");
    QVERIFY(window.ProblemText().isEmpty());

    // A rib setting reaches the panels that had the project's, not the one with its own.
    Retype(window.findChild<QLineEdit*>("aileron_cut"), "30");
    QCOMPARE(window.Project().panels[0].rib.aileronCutCmm, std::int64_t{3000});
    QCOMPARE(window.Project().panels[1].rib.aileronCutCmm, std::int64_t{3500});

    // With jig tabs the rib is shown as its parts with tabs, its name on a tab; without, as lines.
    const auto layers = [&] {
      std::set<Layer> seen;
      for (const Path& path : window.SelectedRibPicture().paths) seen.insert(path.layer);
      return seen;
    };
    QVERIFY(!layers().count(Layer::Part));
    window.findChild<QCheckBox*>("tabs")->click();
    QVERIFY(window.Project().panels[1].rib.tabs);
    QVERIFY(layers().count(Layer::Part));
    QVERIFY(layers().count(Layer::Label));
    window.findChild<QCheckBox*>("tabs")->click();
    QVERIFY(!layers().count(Layer::Part));

    // A click on a rib of the planform selects it.
    const WingRib& third = window.Ribs()[2];
    const QPoint at = OnPlanform(window, {third.stationCmm, third.leadingEdgeCmm + third.chordCmm / 2});
    QTest::mouseClick(window.PlanformWidget(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(window.SelectedIndex(), std::size_t{2});
    QCOMPARE(list->currentIndex(), 2);

    // Saved beside a copy of the airfoils, and read back as it was.
    QTemporaryDir folder;
    for (const char* dat : {"naca2412.dat", "naca2409.dat"})
      QVERIFY(QFile::copy(QString(RIBNEST_EXAMPLES "/") + dat, folder.filePath(dat)));
    const QString saved = folder.filePath("trainer.toml");
    QVERIFY(window.SaveProject(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("airfoil = \"naca2409.dat\"") || text.contains("naca2409.dat"), qPrintable(text));
    const WingProject back = ReadProjectToml(text.toStdString(), saved.toStdString(), ReadFile);
    QCOMPARE(back.panels[1].tipChordCmm, std::int64_t{12550});
    QCOMPARE(back.panels[0].rib.aileronCutCmm, std::int64_t{3000});
    QCOMPARE(back.panels[1].rib.aileronCutCmm, std::int64_t{3500});
    QCOMPARE(WingRibs(back).size(), window.Ribs().size());
    for (std::size_t i = 0; i < back.panels.size(); ++i)
      QVERIFY(back.panels[i].rib == window.Project().panels[i].rib);
  }

  // The title names the project and its file, with Qt's marker while changes are unsaved: edited,
  // saved, edited again; closing then asks 保存 / 破棄 / キャンセル. Cancel keeps the window and the
  // changes, 保存 writes them, 破棄 lets them go: shown again, the window holds the saved project.
  void theTitleMarksUnsavedChangesAndClosingAsksAboutThem() {
    QTemporaryDir folder;
    const QString path = WriteProject(folder, "trainer.toml", "Trainer 1400");
    WingWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("翼全体の設計 — 無題[*]"));
    QVERIFY(window.OpenProject(path));
    QCOMPARE(window.windowTitle(), QStringLiteral("Trainer 1400 — trainer.toml[*]"));
    QVERIFY(!window.isWindowModified());
    bool closed = false;
    const auto close = [&] { closed = window.close(); };
    QVERIFY(Answering(QMessageBox::Cancel, close).isEmpty());  // nothing to ask about
    QVERIFY(closed);
    window.show();

    Retype(window.findChild<QLineEdit*>("rootChord"), "210");
    QVERIFY(window.isWindowModified());
    QVERIFY(window.SaveProject(path));
    QVERIFY(!window.isWindowModified());
    Retype(window.PanelEdit(0, 2), "140");
    QVERIFY(window.isWindowModified());
    // The name is the title's once it is taken.
    Retype(window.findChild<QLineEdit*>("name"), "Glider");
    QCOMPARE(window.windowTitle(), QStringLiteral("Glider — trainer.toml[*]"));
    QCOMPARE(window.windowHandle()->title(),
             QStringLiteral("Glider — trainer.toml*"));  // as the desktop shows it

    const QStringList asked = Answering(QMessageBox::Cancel, close);
    QCOMPARE(asked, (QStringList{"unsavedChanges", "「Glider」の変更を保存しますか？", "保存(&S)", "破棄(&D)",
                                 "キャンセル"}));
    QVERIFY(!closed);
    QVERIFY(window.isVisible() && window.isWindowModified());

    // Opening another project asks first; cancelled, no file dialog comes and the wing stays.
    for (const char* command : {"open", "importXflr5"})
      QCOMPARE(Answering(QMessageBox::Cancel,
                         [&] { QTest::mouseClick(window.findChild<QPushButton*>(command), Qt::LeftButton); })
                   .value(0),
               QStringLiteral("unsavedChanges"));
    QCOMPARE(window.Project().panels[0].tipChordCmm, std::int64_t{14000});
    QVERIFY(window.isWindowModified());

    QVERIFY(!Answering(QMessageBox::Save, close).isEmpty());
    QVERIFY(closed);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    QVERIFY2(text.contains("tip_chord = 140") && text.contains("Glider"), qPrintable(text));

    window.show();
    QVERIFY(!window.isWindowModified());
    Retype(window.findChild<QLineEdit*>("rootChord"), "190");
    QVERIFY(!Answering(QMessageBox::Discard, close).isEmpty());
    QVERIFY(closed);
    window.show();
    QCOMPARE(window.Project().rootChordCmm, std::int64_t{21000});
    QCOMPARE(window.findChild<QLineEdit*>("rootChord")->text(), QStringLiteral("210"));
    QCOMPARE(window.windowHandle()->title(), QStringLiteral("Glider — trainer.toml"));
    QVERIFY(!window.isWindowModified());

    // In English the question and its buttons are the window's English.
    UseLanguage(Language::English);
    QCoreApplication::sendPostedEvents();  // the widgets hear of the change, as they would by now
    Retype(window.findChild<QLineEdit*>("rootChord"), "190");
    const QStringList english = Answering(QMessageBox::Cancel, close);
    UseLanguage(Language::Japanese);
    QCOMPARE(english,
             (QStringList{"unsavedChanges", "Save the changes to “Glider”?", "&Save", "&Discard", "Cancel"}));
  }

  // The form closes with the designer: the designer's unsaved changes are asked about first, and
  // キャンセル keeps both windows open, 破棄 closes them.
  void closingTheFormAsksAboutTheDesignersChanges() {
    QTemporaryDir folder;
    MainForm form;
    form.show();
    WingWindow* designer = form.OpenWingDesigner();
    QVERIFY(designer->OpenProject(WriteProject(folder, "w.toml", "W")));
    Retype(designer->findChild<QLineEdit*>("rootChord"), "180");
    bool closed = true;
    QCOMPARE(Answering(QMessageBox::Cancel, [&] { closed = form.close(); }).value(0),
             QStringLiteral("unsavedChanges"));
    QVERIFY(!closed && !form.IsClosed() && designer->isVisible());
    QVERIFY(!Answering(QMessageBox::Discard, [&] { closed = form.close(); }).isEmpty());
    QVERIFY(closed && form.IsClosed());
  }

  // The file menu keeps the last eight projects opened or saved, newest first, for the next start;
  // one that has gone is taken off the list, with a note, when it is chosen.
  void theRecentProjectsOutliveTheWindow() {
    WindowSettings().clear();  // what the tests before this one opened
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 1; i <= 9; ++i)
      paths << WriteProject(folder, QString("p%1.toml").arg(i), QString("P%1").arg(i));
    {
      WingWindow first;
      for (const QString& path : paths) QVERIFY(first.OpenProject(path));
      // Saving over a file other than the one opened is asked about first.
      QString asked;
      test::WhenModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
      });
      QVERIFY(first.SaveProject(paths[4]));  // saving counts as using it
      QCOMPARE(asked, QDir::toNativeSeparators(paths[4]) + " はすでにあります。置き換えますか？");
    }
    const auto listed = [](WingWindow& window) {
      auto* menu = window.findChild<QMenu*>("recentProjects");
      emit menu->aboutToShow();
      QStringList shown;
      for (QAction* action : menu->actions())
        if (action->isEnabled()) shown << action->data().toString();
      return shown;
    };
    WingWindow second;  // as after a restart: only the settings file remembers
    QCOMPARE(listed(second),
             (QStringList{paths[4], paths[8], paths[7], paths[6], paths[5], paths[3], paths[2], paths[1]}));
    QCOMPARE(second.findChild<QMenu*>("recentProjects")->actions().front()->text(),
             "&1 " + QDir::toNativeSeparators(paths[4]));

    QVERIFY(QFile::remove(paths[6]));
    QString note;
    test::WhenModal<QMessageBox>([&note](QMessageBox* box) {
      note = box->objectName() + "|" + box->text();
      box->accept();
    });
    const auto choose = [&second](const QString& path) {
      for (QAction* action : second.findChild<QMenu*>("recentProjects")->actions())
        if (action->data() == path) return action->trigger();
      QFAIL(qPrintable("no item for " + path));
    };
    choose(paths[6]);
    QCOMPARE(note, "recentProjectMissing|翼のプロジェクトが見つかりません。\n" +
                       QDir::toNativeSeparators(paths[6]) +
                       "\n\n最近使ったプロジェクトの一覧から外しました。");
    QVERIFY(!listed(second).contains(paths[6]));
    QCOMPARE(listed(second).size(), 7);
    // Chosen, one that is there opens and comes first.
    choose(paths[1]);
    QCOMPARE(second.windowTitle(), QStringLiteral("P2 — p2.toml[*]"));
    WingWindow third;
    QCOMPARE(listed(third).front(), paths[1]);
    QCOMPARE(listed(third).size(), 7);
  }

  // The closing note counts the parts laid on the sheets and the ribs they come from, each rib's
  // aileron part its own part but no rib of its own.
  void theNoteCountsThePartsAndTheirRibs() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    ChooseSheetsOf915By100(window);
    window.findChild<QCheckBox*>("output.parts")->click();
    QTemporaryDir folder;
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QCOMPARE(boxes.size(), 1);
    const int ribs = static_cast<int>(window.Ribs().size() * 2);  // both halves
    const QRegularExpression counts(
        QString("\nリブ %1 枚の部品 (\\d+) 個をシート \\d+ 枚に配置しました。").arg(ribs));
    const QRegularExpressionMatch m = counts.match(boxes.front());
    QVERIFY2(m.hasMatch(), qPrintable(boxes.front()));
    QVERIFY(m.captured(1).toInt() > ribs);
  }

  // Resting on a rib of the planform the pointer is told its name and chord; the view writes the
  // names large enough to read, not as the plan's 3 mm strokes.
  void thePlanformNamesTheRibUnderThePointer() {
    WingWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    auto* view = window.PlanformWidget();
    const WingRib& fifth = window.Ribs()[4];
    const QPoint at = OnPlanform(window, {fifth.stationCmm, fifth.leadingEdgeCmm + fifth.chordCmm / 2});
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &help);
    QVERIFY(test::WaitUntil([] { return QToolTip::isVisible(); }));
    QCOMPARE(QToolTip::text(), window.RibDescription(4));
    QVERIFY2(QToolTip::text().startsWith("リブ R5: 翼弦 "), qPrintable(QToolTip::text()));
  }

  // The form's background menu opens the designer, one window however often it is asked for.
  void theFormsMenuOpensTheDesigner() {
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int time = 0; time < 2; ++time) {
      test::WhenPopup<QMenu>([](QMenu* menu) {
        for (QAction* action : menu->actions())
          if (action->text() == "翼全体の設計(&W)...") {
            menu->close();
            action->trigger();
            return;
          }
        QFAIL("no menu item for the wing designer");
      });
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
      QVERIFY(test::WaitUntil([&] {
        const auto windows = form.findChildren<WingWindow*>();
        return windows.size() == 1 && windows.front()->isVisible();
      }));
    }
    QVERIFY(form.findChildren<WingWindow*>().front()->isWindow());
  }

  // A project the reader refuses is named in a warning box with its file, line and key, and the
  // window keeps the wing it had.
  void aBadProjectIsNamedInAWarning() {
    QTemporaryDir folder;
    const QString path = folder.filePath("bad.toml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "airfoil = \"built-in\"\nroot_chord = 200\n[[panel]]\nspan = 300\nribs = 6\ntip_chord = 2500\n");
    file.close();
    WingWindow window;
    window.show();
    const std::size_t ribsBefore = window.Ribs().size();
    QString caption, text;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    });
    QVERIFY(!window.OpenProject(path));
    QCOMPARE(caption, QString("警告"));
    QVERIFY2(text.contains(path + ":6: panel[1].tip_chord: '2500': a length must lie from 10 to 2000 mm"),
             qPrintable(text));
    QCOMPARE(window.Ribs().size(), ribsBefore);
  }

  // The export writes what the engine gives for the project as it was when the export started.
  void theExportWritesTheWingsFiles() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    window.SetPlanPaper(Paper::A4);
    QTemporaryDir folder;
    const QString base = folder.filePath("wing");
    const QStringList boxes = ExportAndReadTheBoxes(window, base);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().startsWith("33 個のファイルを出力しました。"), qPrintable(boxes.front()));
    WingFileOptions options;
    options.plan = Paper::A4;
    const WingFiles expected = MakeWingFiles(window.Project(), base.toStdString(), options);
    QCOMPARE(expected.files.size(), std::size_t{33});
    for (const WingFile& wingFile : expected.files) {
      QFile written(QString::fromStdString(wingFile.path));
      QVERIFY2(written.open(QIODevice::ReadOnly), wingFile.path.c_str());
      if (!wingFile.path.ends_with(".pdf"))
        QVERIFY2(written.readAll().toStdString() == wingFile.bytes, wingFile.path.c_str());
    }
  }

  // An earlier export's sheets beyond this one's last go, and the note names them; a name the
  // export would not write (a leading zero) stays.
  void anEarlierExportsSheetsBeyondTheLastGo() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    ChooseSheetsOf915By100(window);
    QTemporaryDir folder;
    for (const char* name : {"wing-sheet-40.dxf", "wing-sheet-40.svg", "wing-sheet-040.svg"}) {
      QFile earlier(folder.filePath(name));
      QVERIFY(earlier.open(QIODevice::WriteOnly));
    }
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QCOMPARE(boxes.size(), 1);
    const QString& note = boxes.front();
    QVERIFY(QFile::exists(folder.filePath("wing-sheet-1.svg")));
    QVERIFY(!QFile::exists(folder.filePath("wing-sheet-40.dxf")));
    QVERIFY(!QFile::exists(folder.filePath("wing-sheet-40.svg")));
    QVERIFY(QFile::exists(folder.filePath("wing-sheet-040.svg")));
    QVERIFY2(note.contains("以前の出力の残り（今回は出力しないファイル）を削除しました。\n" +
                           QDir::toNativeSeparators(folder.filePath("wing-sheet-40.dxf"))),
             qPrintable(note));
  }

  // Every file is written, but its folder cannot be flushed to the disk (ctest runs this with a
  // preloaded fsync that fails for folders): one warning box tells the folder and how many files
  // went into it, before the note.
  void filesWhoseFolderCannotBeFlushedAreWarnedAbout() {
    if (!qEnvironmentVariableIsSet("RIBNEST_FOLDER_SYNC_FAILS"))
      QSKIP("needs the folder-sync failure preloaded: ctest's gui.wing_window_folder_sync_fails");
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QTemporaryDir folder;
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QCOMPARE(boxes.size(), 2);
    // Every file written is counted, however many the settings of the run make.
    const QString written = boxes[1].section(QStringLiteral(" 個のファイルを出力しました。"), 0, 0);
    QVERIFY2(written.toInt() >= 30, qPrintable(boxes[1]));
    QCOMPARE(boxes[0],
             written + " 個のファイルを出力しましたが，フォルダーの内容をディスクに確定できませんでした。\n" +
                 QDir::toNativeSeparators(folder.path()) + "\n" + QString::fromLocal8Bit(std::strerror(EIO)));
    QVERIFY(QFile::exists(folder.filePath("wing-R15.svg")));
  }

  // While the wing's ribs are nested the designer takes no input: a key typed and a click on its
  // buttons change nothing, and the files are those of the project as it was.
  void theDesignerTakesNoInputWhileItExports() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    ChooseSheetsOf915By100(window);
    auto* rootChord = window.findChild<QLineEdit*>("rootChord");
    bool tried = false;
    test::WhenShown<QProgressDialog>([&] { return window.findChild<QProgressDialog*>("longJobProgress"); },
                                     [&](QProgressDialog*) {
                                       rootChord->setFocus();
                                       QTest::keyClicks(rootChord, "9");
                                       QTest::mouseClick(window.findChild<QPushButton*>("removePanel"),
                                                         Qt::LeftButton);
                                       tried = true;
                                     });
    QString note;
    test::WhenShown<QMessageBox>(
        [] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return w;
          return static_cast<QWidget*>(nullptr);
        },
        [&](QMessageBox* box) {
          note = box->text();
          box->accept();
        });
    QTemporaryDir folder;
    window.ExportWing(folder.filePath("wing"));
    QVERIFY(tried);
    QVERIFY2(note.contains("シート"), qPrintable(note));
    QCOMPARE(rootChord->text(), QString("220"));
    QCOMPARE(window.Project().panels.size(), std::size_t{2});
    QVERIFY(QFile::exists(folder.filePath("wing-sheet-1.svg")));
  }

  // A value is taken only when it is complete: typed key by key, 2500 passes through 250, which
  // the project would take, but nothing is taken before Enter; the refused 2500 disables Export and
  // Save with the reason, and Escape brings back the project's value.
  void aValueIsTakenOnlyWhenComplete() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QLineEdit* tip = window.PanelEdit(1, 2);
    const std::int64_t before = window.Project().panels[1].tipChordCmm;
    auto* exportButton = window.findChild<QPushButton*>("export");
    tip->setFocus();
    tip->selectAll();
    for (const char* key : {"2", "5", "0"}) {
      QTest::keyClicks(tip, key);
      QCOMPARE(window.Project().panels[1].tipChordCmm, before);
    }
    QVERIFY(exportButton->isEnabled());  // 250 would be taken
    QTest::keyClicks(tip, "0");
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(!window.findChild<QPushButton*>("save")->isEnabled());
    QVERIFY2(exportButton->toolTip().contains("panel[2].tip_chord: 「2500」：長さは 10～2000 mm"),
             qPrintable(exportButton->toolTip()));
    QTest::keyClick(tip, Qt::Key_Return);
    QCOMPARE(window.Project().panels[1].tipChordCmm, before);
    QVERIFY(!exportButton->isEnabled());
    QTest::keyClick(tip, Qt::Key_Escape);
    QCOMPARE(tip->text(), QString::fromStdString(MillimetreText(before)));
    QVERIFY(exportButton->isEnabled());
    QVERIFY(window.ProblemText().isEmpty());
  }

  // A panel's dihedral is typed in its column and read as the project reader reads it: the plan
  // gains its front view; an angle beyond the range, or one that sums past it from the root, is
  // refused in the common wording and kept out, Escape shows the project's again; Save writes it.
  void aPanelsDihedralIsTypedInItsColumn() {
    QTemporaryDir folder;
    const QString path = WriteProject(folder, "w.toml", "W");
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(path));
    window.findChild<QPushButton*>("addPanel")->click();
    const std::int64_t levelHeight = window.Planform().heightCmm;
    Retype(window.PanelEdit(0, 5), "20");
    QCOMPARE(window.Project().panels[0].dihedral, 20.0);
    QVERIFY(window.Planform().heightCmm > levelHeight);  // the front view and the gauges under it
    const std::pair<const char*, const char*> refused[] = {
        {"95", "panel[2].dihedral: 「95」：角度は -90～90 度です"},
        {"75", "panel[2].dihedral: the dihedral summed from the root comes to 95°"},
    };
    QLineEdit* outer = window.PanelEdit(1, 5);
    for (const auto& [typed, why] : refused) {
      Retype(outer, typed);
      QCOMPARE(window.Project().panels[1].dihedral, 0.0);
      QVERIFY2(window.ProblemText().contains(why), qPrintable(window.ProblemText()));
      QTest::keyClick(outer, Qt::Key_Escape);
      QCOMPARE(outer->text(), QString("0"));
      QVERIFY(window.ProblemText().isEmpty());
    }
    Retype(outer, "-2.5");
    QVERIFY(window.SaveProject(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const WingProject back = ReadProjectToml(file.readAll().toStdString(), path.toStdString(), ReadFile);
    QCOMPARE(back.panels[0].dihedral, 20.0);
    QCOMPARE(back.panels[1].dihedral, -2.5);
  }

  // The front view turns a panel's board line, and every panel's outboard of it, by the dihedral
  // typed for it, the panels inside it staying as they were; the joint's gauge angle is written
  // beside it, as the gauge on the plan takes it.
  void theFrontViewTurnsAPanelByItsDihedral() {
    QTemporaryDir folder;
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(WriteProject(folder, "w.toml", "W")));
    window.findChild<QPushButton*>("addPanel")->click();
    window.findChild<QPushButton*>("addPanel")->click();
    // Degrees above level of the board line's segment k (y downward in the drawing).
    const auto rise = [&](std::size_t k) {
      const std::vector<PointCmm>& board = window.FrontViewPicture().paths.front().points;
      return std::atan2(double(board[k].y - board[k + 1].y), double(board[k + 1].x - board[k].x)) * 180 /
             std::numbers::pi;
    };
    const double before[] = {rise(0), rise(1), rise(2)};
    QVERIFY(window.GaugeTexts().isEmpty());
    Retype(window.PanelEdit(1, 5), "7.5");
    QVERIFY(std::fabs(rise(0) - before[0]) <= 0.01);
    QVERIFY2(std::fabs(rise(1) - before[1] - 7.5) <= 0.01, qPrintable(QString::number(rise(1))));
    QVERIFY(std::fabs(rise(2) - before[2] - 7.5) <= 0.01);
    QCOMPARE(window.GaugeTexts(), QStringList{"ゲージ G1: 7.5°"});
    QVERIFY(
        window.findChild<QTabWidget*>("planViews")->isAncestorOf(window.findChild<QWidget*>("frontView")));
  }

  // The plan's halves are chosen beside its paper, for a mirrored wing only, showing what the plan
  // draws while none is chosen; the choice is saved.
  void thePlansHalvesAreChosenForAMirroredWing() {
    QTemporaryDir folder;
    const QString path = WriteProject(folder, "w.toml", "W");
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(path));
    auto* halves = window.findChild<QComboBox*>("output.plan_halves");
    QVERIFY(!halves->isEnabled());
    QCOMPARE(halves->currentText(), QString("右翼"));
    window.findChild<QCheckBox*>("mirror")->click();
    QVERIFY(halves->isEnabled());
    QCOMPARE(halves->currentText(), QString("両翼"));
    halves->setCurrentIndex(1);
    emit halves->activated(1);
    QCOMPARE(window.Project().output.planHalves, std::optional<PlanHalves>(PlanHalves::Left));
    QVERIFY(window.SaveProject(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("plan_halves = \"left\""), qPrintable(text));
  }

  // The cutter's [foam] table is edited in a dialog from the foam cores' row and held to the project
  // reader's checks: a refusal keeps the dialog open, with the reader's words where the reader's
  // checks name the value; the values taken are the project's, and saved.
  void theFoamCutterIsEditedInADialog() {
    QTemporaryDir folder;
    const QString path = WriteProject(folder, "w.toml", "W");
    // The reader's refusal of a value in the file, after the key.
    const auto readerSays = [](const char* line) {
      const std::string text =
          std::string("airfoil = \"built-in\"\nroot_chord = 200\n[[panel]]\nspan = 300\n") +
          "ribs = 3\ntip_chord = 150\n[foam]\ntowers = 1000\nroot_at = 0\n" + line + "\n";
      try {
        ReadProjectToml(text, "w.toml", ReadFile);
      } catch (const ProjectError& e) {
        return QString::fromStdString(e.message).section(": ", 1);
      }
      return QString();
    };
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(path));
    QVERIFY(!window.Project().foam);
    QStringList refusals;
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      const auto field = [&](const char* name) { return dialog->findChild<QLineEdit*>(name); };
      for (const auto& [name, typed] : {std::pair{"axes", "XYUX"}, {"feed", "0.5"}, {"towers", "50"}}) {
        const QString was = field(name)->text();
        field(name)->setText(typed);
        ok->click();
        refusals << dialog->findChild<QLabel*>("problem")->text();
        field(name)->setText(was);
      }
      field("towers")->setText("800");
      field("axes")->setText("xyza");
      field("feed")->setText("300");
      dialog->findChild<QComboBox*>("feed_mode")->setCurrentIndex(1);
      ok->click();
    });
    window.findChild<QPushButton*>("foamCutter")->click();
    QCOMPARE(refusals, (QStringList{readerSays("axes = \"XYUX\""), readerSays("feed = 0.5"),
                                    "foam.towers: 「50」：長さは 100～10000 mm、小数点以下2桁までです"}));
    QVERIFY(window.Project().foam);
    const FoamSettings& foam = *window.Project().foam;
    QCOMPARE(foam.towersCmm, std::int64_t{80000});
    QCOMPARE(QString::fromStdString(foam.axes), QString("XYZA"));
    QCOMPARE(foam.feed, 300.0);
    QVERIFY(foam.inverseTime);
    QVERIFY(window.SaveProject(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(ReadProjectToml(saved.readAll().toStdString(), path.toStdString(), ReadFile).foam ==
            window.Project().foam);
  }

  // A project saved and opened again makes the same files, byte for byte, with the outputs it holds.
  void aSavedProjectOpenedAgainExportsTheSameFiles() {
    QTemporaryDir folder;
    const QString saved = folder.filePath("trainer.toml");
    for (const char* dat : {"naca2412.dat", "naca2409.dat"})
      QVERIFY(QFile::copy(QString(RIBNEST_EXAMPLES "/") + dat, folder.filePath(dat)));
    QDir(folder.path()).mkdir("a");
    QDir(folder.path()).mkdir("b");
    {
      WingWindow window;
      window.show();
      window.longJobDialogDelayMs = 0;
      QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
      window.findChild<QCheckBox*>("output.dxf")->click();
      window.findChild<QCheckBox*>("output.parts")->click();
      Retype(window.findChild<QLineEdit*>("output.kerf"), "0.15");
      QCOMPARE(window.Project().output.kerfCmm, std::int64_t{15});
      QVERIFY(window.SaveProject(saved));
      ExportAndReadTheBoxes(window, folder.filePath("a/wing"));
    }
    WingWindow again;
    again.show();
    again.longJobDialogDelayMs = 0;
    QVERIFY(again.OpenProject(saved));
    QVERIFY(again.findChild<QCheckBox*>("output.dxf")->isChecked());
    ExportAndReadTheBoxes(again, folder.filePath("b/wing"));
    const auto a = FilesIn(folder.filePath("a")), b = FilesIn(folder.filePath("b"));
    QVERIFY(a.size() > 30);
    QVERIFY(a.count("wing-L1.dxf") == 1);
    QVERIFY(a == b);
  }

  // The export's note tells the parts' warnings as the command line does.
  void thePartsWarningsAreShown() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    window.findChild<QCheckBox*>("output.svg_mm")->click();
    window.findChild<QCheckBox*>("output.parts")->click();
    Retype(window.findChild<QLineEdit*>("min_web"), "20");
    QTemporaryDir folder;
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.back().contains("wing-L1.svg\n警告 "), qPrintable(boxes.back()));
  }

  // A panel's own rib settings are edited in a dialog from the panels table: refused values keep
  // the dialog open with the reason, accepted ones become the panel's own, not the project's.
  void aPanelsOwnRibSettingsAreEditedInADialog() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    const WingRibSettings common = window.Project().rib;
    QString refusal;
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      auto* cut = dialog->findChild<QLineEdit*>("aileron_cut");
      cut->setText("5000");
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      refusal = dialog->findChild<QLabel*>("problem")->text();
      cut->setText("25");
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QPushButton*>("panel1.rib")->click();
    QVERIFY2(refusal.contains("panel[1].rib.aileron_cut: 「5000」：長さは 0～2000 mm"), qPrintable(refusal));
    QCOMPARE(window.Project().panels[0].rib.aileronCutCmm, std::int64_t{2500});
    QVERIFY(window.Project().rib == common);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the table's earlier row
    QCOMPARE(window.findChild<QPushButton*>("panel1.rib")->text(), QString("独自..."));
  }

  // A rib's own settings come from its menu in the planform: the dialog refuses what the project file
  // would, in its words, and what it takes becomes an [[override]] of that rib, of one half or both,
  // drawn at once and saved; the list's menu removes it again.
  void aRibsOwnSettingsAreEditedFromItsMenu() {
    QTemporaryDir folder;
    WingWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    auto* view = window.PlanformWidget();
    const Drawing& plan = window.Planform();
    const double scale = std::min((view->width() - 16.0) / double(plan.widthCmm),
                                  (view->height() - 16.0) / double(plan.heightCmm));
    const double dx = (view->width() - plan.widthCmm * scale) / 2,
                 dy = (view->height() - plan.heightCmm * scale) / 2;
    const PointCmm origin = PlanOrigin(window.Ribs());
    const WingRib& third = window.Ribs()[2];
    const QPoint at(int(dx + (origin.x + third.stationCmm) * scale),
                    int(dy + (origin.y + third.leadingEdgeCmm + third.chordCmm / 2) * scale));
    QString refusal, panelsCut, title;
    QStringList halves;
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      title = dialog->windowTitle();
      auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      auto* holes = dialog->findChild<QLineEdit*>("round_holes");
      auto* choice = dialog->findChild<QComboBox*>("halves");
      for (int i = 0; i < choice->count(); ++i) halves << choice->itemText(i);
      panelsCut = dialog->findChild<QLineEdit*>("aileron_cut")->placeholderText();
      holes->setText("[\"130%:8\"]");
      ok->click();
      refusal = dialog->findChild<QLabel*>("problem")->text();
      holes->setText("[\"30%:8\"]");
      dialog->findChild<QLineEdit*>("le_stock")->setText("5x5");
      choice->setCurrentIndex(1);  // the right half's rib only
      ok->click();
    });
    test::WhenPopup<QMenu>([](QMenu* menu) {
      menu->hide();
      menu->findChild<QAction*>("editRibOverride")->trigger();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &click);
    QCOMPARE(window.SelectedIndex(), std::size_t{2});
    QCOMPARE(title, QString("リブ 3 独自の設定"));
    QCOMPARE(halves, (QStringList{"両翼 (3)", "右翼のみ (R3)", "左翼のみ (L3)"}));
    QCOMPARE(refusal, QString("round_holes: '130%:8': a place must lie between 0 and 100 %"));
    QCOMPARE(panelsCut, QString("40"));
    QCOMPARE(window.Project().overrides.size(), std::size_t{1});
    const RibOverride& own = window.Project().overrides.front();
    QCOMPARE(own.ribs, std::vector<std::string>{"R3"});
    QCOMPARE(own.keys, (std::vector<std::string>{"round_holes", "le_stock"}));
    // R3 is drawn with its hole at once; L3 keeps its panel's settings.
    const WingRib& r3 = window.Ribs()[2];
    QCOMPARE(r3.settings.additions.roundHoles.size(), std::size_t{1});
    QVERIFY(r3.leftSettings && r3.leftSettings->additions.roundHoles.empty());
    const auto& paths = window.SelectedRibPicture().paths;
    QVERIFY(std::any_of(paths.begin(), paths.end(), [](const Path& p) { return p.layer == Layer::Hole; }));
    QVERIFY(window.findChild<QLabel*>("ribCaption")->text().endsWith("（独自の設定あり）"));
    const QString path = folder.filePath("own.toml");
    QVERIFY(window.SaveProject(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(ReadProjectToml(saved.readAll().toStdString(), path.toStdString(), ReadFile).overrides ==
            window.Project().overrides);

    test::WhenPopup<QMenu>([](QMenu* menu) {
      QAction* remove = menu->findChild<QAction*>("removeRibOverride");
      QVERIFY(remove->isEnabled());
      menu->hide();
      remove->trigger();
    });
    auto* list = window.findChild<QComboBox*>("ribList");
    emit list->customContextMenuRequested(QPoint(4, 4));
    QVERIFY(window.Project().overrides.empty());
    QVERIFY(window.Ribs()[2].settings.additions.roundHoles.empty());
  }

  // The builder's additions typed into the rib settings: an 8 mm tube hole and a 20 x 10 mm servo
  // bay reach every panel and the rib's picture, at their places within 0.01 mm of where the rib's
  // own lines put them, and the saved file. A list the file would refuse is marked and kept out,
  // and Escape shows the project's value again; a hole the wood cannot take is named under the
  // picture; a panel's own trailing-edge stock comes from its dialog.
  void aServoBayAndATubeHoleAreTypedDrawnAndSaved() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    window.SelectRib(0);  // the root rib: 220 mm of chord, no washout
    // Its chord line is level, the trailing edge its rearmost point, the nose a chord before it.
    const Drawing lines = window.SelectedRibPicture();
    double tail = -1e18;
    for (const Path& path : lines.paths)
      if (path.layer == Layer::Outline)
        for (const PointCmm& p : path.points) tail = std::max(tail, double(p.x));
    const double nose = tail - 22000;

    auto* holes = window.findChild<QLineEdit*>("round_holes");
    auto* cutouts = window.findChild<QLineEdit*>("cutouts");
    Retype(holes, "25%:8");
    Retype(cutouts, "52%:20x10");
    Retype(window.findChild<QLineEdit*>("le_stock"), "5");
    QVERIFY2(window.ProblemText().isEmpty(), qPrintable(window.ProblemText()));
    const RibAdditions asked{{RoundHole{Place{true, 2500}, 800}},
                             {CutOut{Place{true, 5200}, 2000, 1000}},
                             EdgeStock{500, 500},
                             std::nullopt};
    for (const WingPanel& panel : window.Project().panels) QVERIFY(panel.rib.additions == asked);
    QCOMPARE(window.Project().panels[1].rib.aileronCutCmm, std::int64_t{3500});  // still its own

    std::vector<Extent> openings;
    for (const Path& path : window.SelectedRibPicture().paths)
      if (path.layer == Layer::Hole) openings.push_back(ExtentOf(path));
    QCOMPARE(openings.size(), std::size_t{2});
    std::sort(openings.begin(), openings.end(),
              [](const Extent& a, const Extent& b) { return a.X() < b.X(); });
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1.0; };  // 0.01 mm
    const Extent& hole = openings[0];
    const auto [holeLow, holeHigh] = DepthAt(lines, nose + 5500);
    QVERIFY(near(hole.X(), nose + 5500) && near(hole.Y(), (holeLow + holeHigh) / 2));
    QVERIFY(near(hole.maxX - hole.minX, 800) && near(hole.maxY - hole.minY, 800));
    const Extent& bay = openings[1];
    const auto [bayLow, bayHigh] = DepthAt(lines, nose + 11440);
    QVERIFY(near(bay.X(), nose + 11440) && near(bay.Y(), (bayLow + bayHigh) / 2));
    QVERIFY(near(bay.maxX - bay.minX, 2000) && near(bay.maxY - bay.minY, 1000));

    // A hole with no place is refused in the file's words; nothing is taken or saved until
    // Escape brings the project's value back.
    Retype(holes, "25%:8, 60%");
    QCOMPARE(window.Project().rib.additions, asked);
    QVERIFY2(window.ProblemText().startsWith("rib.round_holes: 「60%」：丸穴は 位置:直径"),
             qPrintable(window.ProblemText()));
    QVERIFY(!window.findChild<QPushButton*>("save")->isEnabled());
    QTest::keyClick(holes, Qt::Key_Escape);
    QCOMPARE(holes->text(), QString("25%:8"));
    QVERIFY(window.ProblemText().isEmpty());
    QVERIFY(window.findChild<QPushButton*>("save")->isEnabled());
    // In English the refusal is the file reader's English.
    UseLanguage(Language::English);
    Retype(cutouts, "52%");
    UseLanguage(Language::Japanese);
    QVERIFY2(window.ProblemText().startsWith("rib.cutouts: '52%': a cut-out is written AT:WxH"),
             qPrintable(window.ProblemText()));
    QTest::keyClick(cutouts, Qt::Key_Escape);
    QCOMPARE(cutouts->text(), QString("52%:20x10"));

    // A 24 mm hole at 40 % would leave less than the least web: the rib is drawn without it, and
    // the caption says where.
    Retype(holes, "25%:8, 40%:24");
    QCOMPARE(window.Project().rib.additions.roundHoles.size(), std::size_t{2});
    std::size_t drawn = 0;
    for (const Path& path : window.SelectedRibPicture().paths) drawn += path.layer == Layer::Hole;
    QCOMPARE(drawn, std::size_t{2});
    const QString caption = window.findChild<QLabel*>("ribCaption")->text();
    QVERIFY2(caption.contains("リブの穴は周りの木材が最小の厚さに足りないので開けませんでした"),
             qPrintable(caption));
    Retype(holes, "25%:8");

    // The second panel's own trailing-edge stock, from its dialog, which shows the project's holes.
    QString shownHoles;
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      shownHoles = dialog->findChild<QLineEdit*>("round_holes")->text();
      dialog->findChild<QLineEdit*>("te_stock")->setText("15x4");
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QPushButton*>("panel2.rib")->click();
    QCOMPARE(shownHoles, QString("25%:8"));
    QCOMPARE(window.Project().panels[1].rib.additions.teStock, (std::optional<EdgeStock>{{1500, 400}}));
    QVERIFY(!window.Project().panels[0].rib.additions.teStock && !window.Project().rib.additions.teStock);

    QTemporaryDir folder;
    for (const char* dat : {"naca2412.dat", "naca2409.dat"})
      QVERIFY(QFile::copy(QString(RIBNEST_EXAMPLES "/") + dat, folder.filePath(dat)));
    const QString saved = folder.filePath("trainer.toml");
    QVERIFY(window.SaveProject(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* line : {"round_holes = [\"25%:8\"]", "cutouts = [\"52%:20x10\"]", "le_stock = \"5x5\"",
                             "te_stock = \"15x4\""})
      QVERIFY2(text.contains(line), line);
    const WingProject back = ReadProjectToml(text.toStdString(), saved.toStdString(), ReadFile);
    QCOMPARE(back.rib.additions, asked);
    for (std::size_t i = 0; i < back.panels.size(); ++i)
      QVERIFY(back.panels[i].rib.additions == window.Project().panels[i].rib.additions);
  }

  // Two nose ribs a bay chosen in the rib settings: R3a and R3b follow R3 in the list and stand on
  // the planform, a third and two thirds into their bay, from the leading edge to the 30 % spar's
  // front wall; the one picked shows its parts from the leading-edge cut to there. An end typed
  // moves them, one the file would refuse is marked and kept out until Escape, a panel's own
  // count comes from its dialog, and both are saved.
  void noseRibsAreChosenListedDrawnPickedAndSaved() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    auto* count = window.findChild<QComboBox*>("nose_ribs");
    count->setCurrentIndex(2);
    emit count->activated(2);
    for (const WingPanel& panel : window.Project().panels) QCOMPARE(panel.rib.noseRibs, 2);
    auto* list = window.findChild<QComboBox*>("ribList");
    QCOMPARE(list->count(), 15 + 14 * 2);
    QCOMPARE(list->itemText(6), QString("R3"));
    QCOMPARE(list->itemText(7), QString("R3a"));
    QCOMPARE(list->itemText(8), QString("R3b"));
    QCOMPARE(list->itemText(9), QString("R4"));

    // On the planform: each nose rib of the centre panel (chord 220 mm) a rectangle of the rib's
    // thickness from the leading edge 66 mm back, at its place in the 50 mm bay.
    const auto rectangleFrom = [&](std::int64_t stationCmm) -> std::optional<std::int64_t> {
      const PointCmm origin = PlanOrigin(window.Ribs());
      for (const Path& path : window.Planform().paths)
        if (path.layer == Layer::Outline && path.closed && path.points.size() == 4 &&
            path.points[0] == PointCmm{origin.x + stationCmm - 75, origin.y} &&
            path.points[1].x == origin.x + stationCmm + 75)
          return path.points[2].y - path.points[0].y;
      return std::nullopt;
    };
    const std::int64_t r3 = window.Ribs()[2].stationCmm;
    QCOMPARE(r3, std::int64_t{10000});
    QCOMPARE(rectangleFrom(r3 + 1667), std::optional<std::int64_t>{6600});  // 5000 / 3, rounded
    QCOMPARE(rectangleFrom(r3 + 3333), std::optional<std::int64_t>{6600});

    // Picked from the list: its parts run from the 5 mm leading-edge cut to 30 % of its chord.
    const auto lengthShown = [&] {
      std::int64_t front = INT64_MAX, rear = INT64_MIN;
      for (const Path& path : window.SelectedRibPicture().paths)
        if (path.layer == Layer::Part)
          for (const PointCmm& p : path.points) front = std::min(front, p.x), rear = std::max(rear, p.x);
      return rear - front;
    };
    list->setCurrentIndex(7);
    emit list->activated(7);
    QVERIFY(window.SelectedNoseRib() && window.SelectedNoseRib()->index == 4);
    QCOMPARE(window.SelectedIndex(), std::size_t{2});  // R3, inside the bay
    QVERIFY(std::abs(lengthShown() - (6600 - 500)) <= 1);
    QVERIFY2(window.findChild<QLabel*>("ribCaption")->text().startsWith("ノーズリブ R3a: 翼弦 220 mm"),
             qPrintable(window.findChild<QLabel*>("ribCaption")->text()));
    // Picked on the planform halfway down its line, the second one and the first again; behind its
    // end the click picks nothing.
    for (const auto& [station, index, name] :
         {std::tuple{r3 + 3333, 5u, "R3b"}, std::tuple{r3 + 1667, 4u, "R3a"}}) {
      QTest::mouseClick(window.PlanformWidget(), Qt::LeftButton, Qt::NoModifier,
                        OnPlanform(window, {station, 3300}));
      QVERIFY(window.SelectedNoseRib() && window.SelectedNoseRib()->index == index);
      QCOMPARE(list->currentText(), QString(name));
    }
    QTest::mouseClick(window.PlanformWidget(), Qt::LeftButton, Qt::NoModifier,
                      OnPlanform(window, {r3 + 3333, 15000}));
    QCOMPARE(list->currentText(), QString("R3a"));

    // An end typed moves them and the nose rib shown; one past the chord is refused in the file's
    // words and Escape shows the project's value again.
    auto* to = window.findChild<QLineEdit*>("nose_rib_to");
    Retype(to, "40%");
    QCOMPARE(window.Project().panels[1].rib.noseRibTo, (std::optional<Place>{{true, 4000}}));
    QCOMPARE(rectangleFrom(r3 + 1667), std::optional<std::int64_t>{8800});
    QCOMPARE(list->currentText(), QString("R3a"));
    QVERIFY(std::abs(lengthShown() - (8800 - 500)) <= 1);
    Retype(to, "140%");
    QCOMPARE(window.Project().rib.noseRibTo, (std::optional<Place>{{true, 4000}}));
    QVERIFY2(window.ProblemText().startsWith("rib.nose_rib_to: 「140%」"), qPrintable(window.ProblemText()));
    QTest::keyClick(to, Qt::Key_Escape);
    QCOMPARE(to->text(), QString("40%"));
    QVERIFY(window.ProblemText().isEmpty());

    // The outer panel's own: one a bay, from its dialog.
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      dialog->findChild<QComboBox*>("nose_ribs")->setCurrentIndex(1);
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QPushButton*>("panel2.rib")->click();
    QCOMPARE(window.Project().panels[1].rib.noseRibs, 1);
    QCOMPARE(window.Project().panels[0].rib.noseRibs, 2);
    // A bay takes the count of the rib inside it: the joint rib R7 ends the centre panel.
    QCOMPARE(list->count(), 15 + 7 * 2 + 7);

    QTemporaryDir folder;
    for (const char* dat : {"naca2412.dat", "naca2409.dat"})
      QVERIFY(QFile::copy(QString(RIBNEST_EXAMPLES "/") + dat, folder.filePath(dat)));
    const QString saved = folder.filePath("trainer.toml");
    QVERIFY(window.SaveProject(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const WingProject back = ReadProjectToml(file.readAll().toStdString(), saved.toStdString(), ReadFile);
    QCOMPARE(back.rib.noseRibs, 2);
    QCOMPARE(back.rib.noseRibTo, (std::optional<Place>{{true, 4000}}));
    QCOMPARE(back.panels[1].rib.noseRibs, 1);
  }

  // Each export keeps the list of its files; the next one of the base removes what it does not
  // write again and names it, and leaves every file not on the list alone.
  void theNextExportRemovesWhatTheListNamesAndItDoesNotWrite() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QTemporaryDir folder;
    ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QVERIFY(QFile::exists(folder.filePath("wing.files")));
    QVERIFY(QFile::exists(folder.filePath("wing-L15.svg")));
    QFile stranger(folder.filePath("wing-L20.svg"));
    QVERIFY(stranger.open(QIODevice::WriteOnly));
    stranger.close();
    window.findChild<QCheckBox*>("mirror")->click();
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QVERIFY(!QFile::exists(folder.filePath("wing-L15.svg")));
    QVERIFY(!QFile::exists(folder.filePath("wing-R1.svg")));
    QVERIFY(QFile::exists(folder.filePath("wing-15.svg")));
    QVERIFY(QFile::exists(folder.filePath("wing-L20.svg")));
    QVERIFY2(boxes.back().contains(QDir::toNativeSeparators(folder.filePath("wing-R15.svg"))),
             qPrintable(boxes.back()));
  }

  // The view follows the selected rib's panel: its core's faces, and with the project's cutter its
  // towers, as the engine makes them; the export's choice writes each panel's program and
  // templates; a cutter that cannot cut a core refuses the export with the engine's reason.
  void theFoamViewShowsTheSelectedPanelsCoreAndTheExportWritesItsPrograms() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/foam-trainer.toml"));
    const auto pathsShown = [&] { return window.FoamWidget()->Picture().drawing.paths; };
    window.SelectRib(window.Ribs().size() - 1);
    QCOMPARE(pathsShown().size(), std::size_t{4});
    QCOMPARE(pathsShown()[1].points, CorePictureOf(window.Project(), 1).drawing.paths[1].points);
    window.SelectRib(0);
    QCOMPARE(pathsShown()[0].points, CorePictureOf(window.Project(), 0).drawing.paths[0].points);
    QVERIFY(window.findChild<QLabel*>("foamCaption")->text().contains("1"));

    QTemporaryDir folder;
    window.findChild<QCheckBox*>("foam.gcode")->click();
    window.findChild<QCheckBox*>("foam.templates")->click();
    ExportAndReadTheBoxes(window, folder.filePath("wing"));
    for (const char* file :
         {"wing-core-1.gcode", "wing-core-2.gcode", "wing-core-2-tip.svg", "wing-cores.pdf"})
      QVERIFY2(QFile::exists(folder.filePath(file)), file);

    // Towers too close for the outer panel: the view shows its faces with the reason, and the export
    // is refused.
    WingProject narrow = window.Project();
    narrow.foam->towersCmm = 60000;
    QVERIFY(CorePictureOf(narrow, 1).refusal.find("past the right tower") != std::string::npos);
    QCOMPARE(CorePictureOf(narrow, 1).drawing.paths.size(), std::size_t{2});
  }

  // An AVL file is imported from the File menu's command and its panels shown; the wing written
  // as AVL and as XFLR5 reads back as the same panels. Neither is written while a field is refused.
  void theWingGoesToAndComesBackFromAvlAndXflr5() {
    WingWindow window;
    window.show();
    const QString avl = RIBNEST_TEST_DATA "/avl/glider.avl";
    QStringList texts;
    QMenu* file = window.findChild<QMenu*>("fileMenu");
    QAction* import = nullptr;
    for (QAction* action : file->actions())
      if (action->text() == "AVL 読み込み(&A)...") import = action;
    QVERIFY(import != nullptr);
    test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(avl);
      // The surfaces and the body passed over are told once the wing is in.
      test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        texts << box->text();
        box->accept();
      });
      static_cast<QDialog*>(dialog)->accept();
    });
    import->trigger();
    QVERIFY2(texts.value(0).contains("'Horizontal tail'"), qPrintable(texts.join("|")));
    QVERIFY(window.windowTitle().contains("glider.avl"));
    const WingProject read = window.Project();
    QCOMPARE(read.panels.size(), std::size_t{2});
    QCOMPARE(read.rootChordCmm, std::int64_t{25000});
    QCOMPARE(window.findChild<QTableWidget*>()->rowCount(), 2);
    QCOMPARE(window.PanelEdit(1, 0)->text(), QString("500"));

    QTemporaryDir folder;
    for (const bool asAvl : {true, false}) {
      const QString path = folder.filePath(asAvl ? "wing.avl" : "wing.xml");
      const QStringList written = ReadingTheBoxes([&] { QVERIFY(window.ExportExchange(path, asAvl)); });
      QVERIFY2(written.value(0).contains(QDir::toNativeSeparators(path)), qPrintable(written.join("|")));
      WingWindow again;
      ReadingTheBoxes([&] { QVERIFY(asAvl ? again.ImportAvl(path) : again.ImportXflr5(path)); });
      CompareShapes(again.Project(), read);
    }

    QAction* exportAvl = window.findChild<QAction*>("exportAvl");
    QVERIFY(exportAvl->isEnabled());
    Retype(window.PanelEdit(0, 2), "5");  // a tip chord below the least
    QVERIFY(!exportAvl->isEnabled() && !window.findChild<QAction*>("exportXflr5")->isEnabled());
    QVERIFY(!window.ExportExchange(folder.filePath("refused.avl"), true));
    QVERIFY(!QFile::exists(folder.filePath("refused.avl")));
  }

  // A plane whose foils are not all beside it: the refusal names them and offers a folder to look
  // in; the folder chosen, the plane is read with it. Let be, the window keeps what it had.
  void missingFoilsAreLookedForInAFolderTheUserChooses() {
    WingWindow window;
    window.show();
    const QString plane = RIBNEST_TEST_DATA "/xflr5/glider.xml";
    const WingProject before = window.Project();
    QString refusal;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      refusal = box->text();
      box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!window.ImportXflr5(plane));
    QVERIFY2(refusal.contains("'Unknown foil' is not found as"), qPrintable(refusal));
    QVERIFY(window.Project().panels.size() == before.panels.size());

    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      QCOMPARE(box->objectName(), QString("missingFoils"));
      test::WhenModal<QFileDialog>([](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(RIBNEST_TEST_DATA "/xflr5/foils");
        static_cast<QDialog*>(dialog)->accept();
      });
      box->findChild<QPushButton*>("chooseFoilsFolder")->click();
    });
    QVERIFY(window.ImportXflr5(plane));  // the plane's foils found, with nothing to warn of
    QStringList foils;
    for (const WingPanel& panel : window.Project().panels)
      if (panel.airfoil) foils << QString::fromStdString(panel.airfoil->path);
    QVERIFY2(foils.contains(RIBNEST_TEST_DATA "/xflr5/foils/Unknown foil.dat"), qPrintable(foils.join("|")));
  }

 private:
  // The settings the tests save (sheets, formats, the recent projects) stay in a folder of their own.
  test::OwnSettingsFolder settingsFolder_;
};

QTEST_MAIN(WingWindowTest)
#include "wing_window_test.moc"
