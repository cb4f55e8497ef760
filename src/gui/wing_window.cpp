// The wing designer's widgets. Each edit goes to a copy of the project, which the engine's checks
// accept or refuse; then the stations, the planform and the one selected rib are asked of the
// engine again, which costs a few milliseconds even for a wing of many ribs.
#include "gui/wing_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "airfoil/airfoil_file.h"
#include "app/platform.h"
#include "base/check.h"
#include "base/file_replace.h"
#include "base/number_format.h"
#include "base/quantity.h"
#include "gui/foam_view.h"
#include "gui/long_job_dialog.h"
#include "gui/output_formats_dialog.h"
#include "gui/rib_additions_fields.h"
#include "gui/settings.h"
#include "gui/translation.h"
#include "rib/free_spar.h"
#include "wing/avl.h"
#include "wing/dihedral.h"
#include "wing/foam_table.h"
#include "wing/plan.h"
#include "wing/settings_table.h"
#include "wing/wing_files.h"
#include "wing/xflr5.h"
#include "wing/xflr5_export.h"

namespace ribnest {
namespace {

// Engine texts and paths are std::string in UTF-8, the encoding fromStdString reads, so Japanese
// names pass through unchanged.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The projects opened or saved last, newest first, as desktop programs keep them.
constexpr const char* kRecentKey = "wing/recentProjects";
// The limit is applied where the list is written, in SetRecentProjects; the readers take the list
// as they find it.
constexpr qsizetype kRecentCount = 8;

// The settings are read anew on each call, with no copy kept in the window, so that a list written
// by another window is seen. With nothing stored yet the result is an empty list.
QStringList RecentProjects() { return WindowSettings().value(kRecentKey).toStringList(); }

// The list is taken by value and cut from its end. Since RememberProject puts the newest first,
// the oldest go: remembering a ninth project drops the one that was eighth.
void SetRecentProjects(QStringList paths) {
  while (paths.size() > kRecentCount) paths.removeLast();
  WindowSettings().setValue(kRecentKey, paths);
}

// The absolute path is what gets compared and stored, so a project opened once by a relative path
// and once by a full one is a single entry. Removing before prepending moves a known project to
// the front: with five listed, reopening the third leaves five, in a new order.
void RememberProject(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  QStringList paths = RecentProjects();
  paths.removeAll(file);
  paths.prepend(file);
  SetRecentProjects(paths);
}

// The path has to be spelled exactly as the list has it, for it is not made absolute here.
// OpenRecent passes the string its menu item was made from, which meets that.
void ForgetProject(const QString& path) {
  QStringList paths = RecentProjects();
  paths.removeAll(path);
  SetRecentProjects(paths);
}

// Shared by the painted paths and by the names PlanformView writes, so a label has one colour in
// both. A layer without a case of its own is drawn black.
QColor PenColour(Layer layer) {
  switch (layer) {
    case Layer::Cut:
      return QColor(200, 0, 0);
    case Layer::Spar:
      return QColor(0, 90, 200);
    case Layer::Planking:
      return QColor(0, 140, 0);
    case Layer::Label:
      return QColor(90, 90, 90);
    case Layer::Hole:  // the builder's holes and cut-outs stand out from the parts they are cut in
      return QColor(200, 90, 0);
    default:
      return Qt::black;
  }
}

// A length typed into the field of a project key ("rib.le_cut"), read by its rule in the settings'
// table as a box takes a length; the refusal in the window's language after where the project names
// the value ("panel[1].rib.le_cut"), or "".
std::string ReadMillimetres(std::int64_t& into, const QString& text, std::string_view key,
                            std::string_view where) {
  // The key finds the rule and `where` only heads the refusal; they differ for a panel, whose rule
  // is under "panel.span" while its message has to say which panel. A key that is not in the
  // table, or is not a length, is a mistake in the calling code and not in what was typed, hence
  // the check.
  const Setting* setting = SettingOfKey(key);
  RIBNEST_CHECK(setting != nullptr && setting->kind == SettingKind::Length);
  LengthRule rule = setting->length;
  // The rule is a copy, so setting its digits for typed text leaves the settings' table as it is
  // for its other readers.
  rule.digits = Digits::Typed;
  const Reading<Cmm> cmm = ReadLength(text.toStdString(), rule);
  if (!cmm) return std::string(where) + ": " + cmm.Refused().Text(WindowLanguage());
  // Written only once the text has been accepted: after a refusal `into` still holds its former
  // value. The unit is hundredths of a millimetre, so "200" becomes 20000.
  into = cmm->hundredths;
  return std::string();
}

QString MmText(std::int64_t cmm) { return Q(MillimetreText(cmm)); }

// The C locale writes a decimal point whatever the desktop uses. At most 12 significant digits are
// shown, without trailing zeros: 2.5 is "2.5" and 3 is "3".
QString DegreesText(double value) { return QLocale::c().toString(value, 'g', 12); }

// The bytes of a file the project names, as the command line reads them.
std::optional<std::string> ReadBeside(const std::string& path, std::string& reason) {
  // Serves in two ways: the engine gets it as the callback through which it reads the airfoils a
  // project names, and the window calls it itself for project, XFLR5 and AVL files. The reason is
  // set only when nothing is returned. The size limit therefore holds for all of these files.
  QFile file(Q(path));
  // A folder is told apart before the open is tried, so that the user reads a plain reason and not
  // the system's wording for a failed open.
  if (QFileInfo(file).isDir()) {
    reason = "'" + path + "' is a folder";
    return std::nullopt;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    reason = "cannot read '" + path + "': " + file.errorString().toStdString();
    return std::nullopt;
  }
  // One byte more than the limit is asked for: a file of exactly the limit comes back whole and
  // passes, while a longer one gives itself away by that extra byte, without being read to its
  // end.
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxAirfoilFileBytes) + 1);
  if (static_cast<std::size_t>(bytes.size()) > kMaxAirfoilFileBytes) {
    reason = "'" + path + "' is longer than " + std::to_string(kMaxAirfoilFileBytes) + " bytes";
    return std::nullopt;
  }
  return bytes.toStdString();
}

// A wing to start from: one straight panel of the built-in airfoil.
WingProject StartingProject() {
  // Lengths are hundredths of a millimetre: a chord of 200 mm at the root and at the tip, over one
  // panel of 500 mm with 10 ribs. The equal chords and a sweep left alone are what make it
  // straight.
  WingProject project;
  project.airfoil = LoadWingAirfoil("built-in", "", ReadBeside, "airfoil");
  project.rootChordCmm = 20000;
  project.mirror = true;
  WingPanel panel;
  panel.spanCmm = 50000;
  panel.ribs = 10;
  panel.tipChordCmm = 20000;
  // Each panel holds a full copy of the rib settings. FillPanelRow compares that copy with the
  // project's to tell a panel with settings of its own, so a new panel has to start with an equal
  // one.
  panel.rib = project.rib;
  project.panels.push_back(panel);
  return project;
}

// Maps drawing hundredths into a widget's pixels, the whole box in view with a margin.
struct Fit {
  // One scale serves both axes, the smaller of the two ratios, so shapes are not stretched. A box
  // of 100000 by 20000 in a widget of 816 by 216 pixels with margin 8 gives 800/100000 = 0.008 and
  // 200/20000 = 0.01; 0.008 is taken, the drawing is 800 by 160 pixels, and with its corner at
  // zero dx is 8 and dy is 28.
  double scale = 1, dx = 0, dy = 0;
  Fit(double minX, double minY, double width, double height, QSize size, int margin) {
    // An empty box would divide by zero; the map then stays the identity.
    if (width <= 0 || height <= 0) return;
    scale = std::min((size.width() - 2.0 * margin) / width, (size.height() - 2.0 * margin) / height);
    // A widget narrower than its two margins would make the scale zero or negative. The floor
    // keeps it positive, which Back and the hit distance in HitOnPlan need, for both divide by it.
    scale = std::max(scale, 1e-6);
    dx = (size.width() - width * scale) / 2 - minX * scale;
    dy = (size.height() - height * scale) / 2 - minY * scale;
  }
  QPointF operator()(PointCmm p) const { return {p.x * scale + dx, p.y * scale + dy}; }
  // The inverse of operator(), for the mouse: a pixel back to drawing hundredths, the fraction cut
  // off. It must be used with a Fit built from the same box, size and margin as the one that
  // painted.
  PointCmm Back(QPointF p) const {
    return {static_cast<std::int64_t>((p.x() - dx) / scale), static_cast<std::int64_t>((p.y() - dy) / scale)};
  }
};

void PaintPaths(QPainter& painter, const Drawing& drawing, const Fit& fit) {
  for (const Path& path : drawing.paths) {
    // A pen of width 0 is one pixel wide at any scale, so fine outlines stay visible when a whole
    // wing is fitted into the view.
    painter.setPen(QPen(PenColour(path.layer), 0));
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(path.points.size()));
    for (const PointCmm& p : path.points) line << fit(p);
    // A closed path does not repeat its first point necessarily; drawPolygon joins the last point
    // to the first, while an open path must be left without that extra edge.
    if (path.closed)
      painter.drawPolygon(line);
    else
      painter.drawPolyline(line);
  }
}

// A length of the rib settings typed in mm.
std::function<std::string(WingRibSettings&, const QString&)> LengthSetter(
    std::int64_t WingRibSettings::*field, const QString& name, const std::string& where = "rib.") {
  // Two names are made from one: the key for the settings' table, which is under "rib." for a
  // panel too, and the name for the refusal. For "le_cut" with where "panel[2].rib." the rule is
  // that of "rib.le_cut" and the message begins "panel[2].rib.le_cut: ".
  const std::string key = "rib." + name.toStdString(), at = where + name.toStdString();
  // Everything is captured by value, because the setter is kept by the field's handlers long after
  // this call. The member pointer lets one function serve all lengths of the rib settings.
  return [field, key, at](WingRibSettings& r, const QString& text) {
    return ReadMillimetres(r.*field, text, key, at);
  };
}

// The free spars typed as a list, "30%:5x5, 65%:3x3:lower".
std::function<std::string(WingRibSettings&, const QString&)> SparsSetter() {
  // The items are gathered in a list of their own and put into the settings at the end, so a
  // refusal at the third spar leaves the former spars complete. An empty text gives an empty list,
  // which is how the free spars are taken away.
  return [](WingRibSettings& r, const QString& text) {
    std::vector<FreeSpar> spars;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
      const std::string one = item.trimmed().toStdString();
      // Splitting drops parts that are empty, but not those made of blanks; "30%:5x5, " has such a
      // part after its comma, and it is passed over here.
      if (one.empty()) continue;
      const Reading<FreeSpar> spar = ReadFreeSpar(one);
      if (!spar) return spar.Refused().Text(WindowLanguage());
      spars.push_back(*spar);
    }
    r.spars = spars;
    return std::string();
  };
}

// The jig tabs' places typed as a list, "20%, 80%".
std::function<std::string(WingRibSettings&, const QString&)> TabPlacesSetter() {
  // Reads the list as SparsSetter does, replacing the old places only when all the new ones were
  // accepted. A place in mm is held to the largest chord, since the setter does not know the
  // chords of the ribs it will be used on.
  return [](WingRibSettings& r, const QString& text) {
    std::vector<TabPlace> places;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
      const std::string one = item.trimmed().toStdString();
      const Reading<Place> place = ReadPlace(one, kMaxChordCmm);
      if (!place) return place.Refused().Text(WindowLanguage());
      places.push_back(TabPlace{place->share, place->at});
    }
    // Unlike the spars, the places cannot be emptied: taking the tabs away is the checkbox's work,
    // and this list keeps at least one place for when they are wanted.
    if (places.empty())
      return QCoreApplication::translate("ribnest::WingWindow", "タブの位置を1つ以上").toStdString();
    r.tabAt = places;
    return std::string();
  };
}

// Where the nose ribs end, "30%" or "62mm"; empty: at the first spar notch's front wall.
std::function<std::string(WingRibSettings&, const QString&)> NoseRibToSetter(const std::string& where) {
  // The key is put together once and serves only to head a refusal. The project's field passes
  // "rib." as `where`, a panel's dialog its own "panel[2].rib.".
  return [key = where + "nose_rib_to"](WingRibSettings& r, const QString& text) {
    const std::string typed = text.trimmed().toStdString();
    // No value is a choice of its own here, not a missing entry: the optional is reset and the
    // nose ribs end at the spar notch.
    if (typed.empty()) {
      r.noseRibTo.reset();
      return std::string();
    }
    const Reading<Place> place = ReadPlace(typed, kMaxChordCmm);
    if (!place) return key + ": " + place.Refused().Text(WindowLanguage());
    r.noseRibTo = *place;
    return std::string();
  };
}

// The counterpart of NoseRibToSetter: an end that is not set gives an empty text, which the setter
// reads back as not set, so showing a value and taking it again changes nothing.
QString NoseRibToText(const WingRibSettings& r) {
  return r.noseRibTo ? Q(TabPlaceText({r.noseRibTo->share, r.noseRibTo->at})) : QString();
}

// The choice of 0 to 3 nose ribs a bay.
QComboBox* NoseRibsList(QWidget* parent) {
  // An item's index is the number of nose ribs. The window and the panel's dialog both store the
  // index as it is and set it back from the count, so the order of the items must not change.
  auto* list = new QComboBox(parent);
  list->setObjectName(QStringLiteral("nose_ribs"));
  list->addItems({QCoreApplication::translate("ribnest::WingWindow", "なし"), QStringLiteral("1"),
                  QStringLiteral("2"), QStringLiteral("3")});
  list->setToolTip(QCoreApplication::translate(
      "ribnest::WingWindow", "各ベイのリブの間のハーフリブ（前縁カットから最初のスパーノッチまで）"));
  return list;
}

// Used by the window and by the panel's dialog, so both explain an empty field alike: the
// placeholder says where the nose ribs end when nothing is typed.
QLineEdit* NoseRibToEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("nose_rib_to"));
  edit->setPlaceholderText(QCoreApplication::translate("ribnest::WingWindow", "最初のノッチの前壁"));
  edit->setToolTip(QCoreApplication::translate(
      "ribnest::WingWindow", "ノーズリブの終わり: 翼弦の割合か前縁からの mm（例 30%, 62mm）"));
  return edit;
}

// The nose ribs' row: how many a bay, and to where.
QHBoxLayout* NoseRibsRow(QComboBox* count, QLineEdit* to, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(count);
  row->addWidget(new QLabel(QCoreApplication::translate("ribnest::WingWindow", "終わり"), parent));
  row->addWidget(to, 1);
  return row;
}

// Joined with a comma and a blank, which SparsSetter splits and trims again: the shown text can be
// edited and taken back as it stands.
QString SparsText(const WingRibSettings& r) {
  QStringList spars;
  for (const FreeSpar& spar : r.spars) spars << Q(FreeSparText(spar));
  return spars.join(QStringLiteral(", "));
}

QString TabPlacesText(const WingRibSettings& r) {
  QStringList places;
  for (const TabPlace& place : r.tabAt) places << Q(TabPlaceText(place));
  return places.join(QStringLiteral(", "));
}

// Paths, a line each.
QString WrittenList(const std::vector<std::string>& paths) {
  // A newline comes before each path, not after it, so the result can be put straight behind a
  // heading, and an empty list adds nothing.
  QString text;
  for (const std::string& path : paths) text += QStringLiteral("\n") + QDir::toNativeSeparators(Q(path));
  return text;
}

// Width before length, as "80x600". No sheet is an empty text, which the sheet field's setter
// reads as no sheet.
QString SheetText(const WingOutputs& o) {
  return o.sheet ? MmText(o.sheet->widthCmm) + QStringLiteral("x") + MmText(o.sheet->lengthCmm) : QString();
}

}  // namespace

// A view of the wing's drawings: white, as the paper they are printed on.
class PaperView : public QWidget {
 public:
  PaperView(const char* name, QSize least, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setMinimumSize(least);
    // A plain widget paints its palette's background only when asked to. The views rely on it:
    // where there is nothing to draw their paintEvent returns at once, and the blank paper is what
    // remains.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
  }
};

// The half seen from above as the plan draws it, the selected rib marked.
class PlanformView : public PaperView {
 public:
  PlanformView(WingWindow& window, QWidget* parent)
      : PaperView("planform", QSize(320, 200), parent), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // The order of painting matters: first the yellow mark of the selected rib, then the outlines,
    // so that they stay visible on it, and last the names. All of it comes from what Redraw
    // prepared; painting asks the engine for no new ribs.
    const Drawing& plan = window_.Planform();
    if (plan.widthCmm <= 0) return;
    // HitOnPlan builds its Fit from the same box, size and margin. If one is changed without the
    // other, clicks land beside the ribs they are aimed at.
    const Fit fit(0, 0, double(plan.widthCmm), double(plan.heightCmm), size(), 8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<WingRib>& ribs = window_.Ribs();
    // With no ribs the selected index is 0 and still out of range, so the mark is left out.
    if (window_.SelectedIndex() < ribs.size()) {
      // A nose rib picked is marked from the leading edge to its end (its chord when not built).
      const auto& nose = window_.SelectedNoseRib();
      // A picked nose rib has its index in the list of nose ribs, not in that of the ribs; its
      // `rib` carries the station and leading edge the mark needs.
      const WingRib& rib = nose ? window_.NoseRibsShown()[nose->index].rib : ribs[window_.SelectedIndex()];
      // The end is in millimetres as a double and the plan in hundredths: an end at 62.5 mm marks
      // 6250. DrawSelectedNoseRib stores it; while it is unset the whole chord is marked.
      const std::int64_t length = nose && nose->endMm ? std::llround(*nose->endMm * 100) : rib.chordCmm;
      const PointCmm origin = PlanOrigin(ribs);
      // Half the thickness lies on each side of the station: a rib of 2 mm, 200 hundredths, is
      // marked from 100 before it to 100 after it. At least one hundredth keeps the rectangle from
      // being empty.
      const std::int64_t half = std::max<std::int64_t>(rib.settings.ribThicknessCmm / 2, 1);
      const QPointF topLeft = fit({origin.x + rib.stationCmm - half, origin.y + rib.leadingEdgeCmm});
      const QPointF bottomRight =
          fit({origin.x + rib.stationCmm + half, origin.y + rib.leadingEdgeCmm + length});
      // At least a few pixels wide, so that a thin rib can be seen.
      QRectF mark(topLeft, bottomRight);
      mark.adjust(-3, -3, 3, 3);
      painter.fillRect(mark, QColor(255, 200, 0));
    }
    // The plan's names are 3 mm high, a pixel or two on the screen: the view writes them in a
    // font that can be read instead, as many as fit side by side, the selected rib's first.
    Drawing unnamed = plan;
    // Working on a copy keeps the labels in the window's own plan, to which Planform only gives a
    // reference.
    std::erase_if(unnamed.paths, [](const Path& path) { return path.layer == Layer::Label; });
    PaintPaths(painter, unnamed, fit);
    PaintNames(painter, fit);
  }

  // The tooltip depends on the place under the pointer, so the event is answered here instead of
  // with one text for the widget. Ribs have a description to show, and nose ribs are passed over;
  // away from a rib, a tip still open is hidden. Other events go on to the base class, or painting
  // and the mouse would stop working.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return PaperView::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const auto rib = RibAt(help->pos()))
      QToolTip::showText(help->globalPos(), window_.RibDescription(*rib), this);
    else
      QToolTip::hideText();
    return true;
  }

  // A rib is looked for before a nose rib, so where both are within reach the rib is picked. A
  // click that meets neither leaves the selection as it was.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (const auto rib = RibAt(at))
      window_.SelectRib(*rib);
    else if (const auto nose = NoseRibAt(at))
      window_.SelectNoseRib(*nose);
  }

  // A rib's own settings from its menu.
  void contextMenuEvent(QContextMenuEvent* event) override {
    // The menu belongs to ribs; on a nose rib or on empty paper none is opened.
    const auto rib = RibAt(event->pos());
    if (!rib) return;
    // The rib is selected before its menu opens, so that the picture and caption beside the plan
    // show the rib the commands will act on.
    window_.SelectRib(*rib);
    QMenu menu(this);
    window_.FillRibMenu(menu, *rib);
    menu.exec(event->globalPos());
  }

 private:
  // A rib or a nose rib is hit within a few pixels of its line, however thin it is drawn.
  std::optional<std::size_t> RibAt(QPoint at) const {
    // The search is the engine's, in plan hundredths; this only adds the translation from pixels.
    // It gives an index into Ribs().
    return HitOnPlan(
        at, [&](PointCmm point, std::int64_t reach) { return RibAtPlanPoint(window_.Ribs(), point, reach); });
  }
  std::optional<std::size_t> NoseRibAt(QPoint at) const {
    return HitOnPlan(at, [&](PointCmm point, std::int64_t reach) {
      return NoseRibAtPlanPoint(window_.Ribs(), window_.NoseRibsShown(), point, reach);
    });
  }
  template <typename Find>
  std::optional<std::size_t> HitOnPlan(QPoint at, Find find) const {
    // Turns the pixel back into a plan point and six pixels into a distance there, then leaves the
    // search to `find`. At a scale of 0.008 pixels to a hundredth the reach is 750, or 7.5 mm. An
    // empty plan has no scale to divide by and is left before that.
    const Drawing& plan = window_.Planform();
    if (plan.widthCmm <= 0) return std::nullopt;
    const Fit fit(0, 0, double(plan.widthCmm), double(plan.heightCmm), size(), 8);
    return find(fit.Back(QPointF(at)), static_cast<std::int64_t>(6 / fit.scale));
  }

  void PaintNames(QPainter& painter, const Fit& fit) {
    // Names are placed one after another, and one that would cover a name already placed is left
    // out, not moved. As the view is made wider more of them fit.
    const std::vector<WingRib>& ribs = window_.Ribs();
    if (ribs.empty()) return;
    QFont font = painter.font();
    font.setPixelSize(kNamePixels);
    painter.setFont(font);
    painter.setPen(PenColour(Layer::Label));
    const QFontMetrics metrics(font);
    const PointCmm origin = PlanOrigin(ribs);
    const char side = window_.Project().mirror ? 'R' : '\0';
    std::vector<QRect> taken;
    // The selected rib goes first and so finds its place free; the others follow from the root
    // outwards. The index is held below the count, so that a selection not yet adjusted cannot
    // reach past the ribs.
    std::vector<std::size_t> order{std::min(window_.SelectedIndex(), ribs.size() - 1)};
    for (std::size_t i = 0; i < ribs.size(); ++i)
      if (i != order.front()) order.push_back(i);
    for (const std::size_t i : order) {
      const QString name = Q(RibName(ribs[i], side));
      const QPointF leadingEdge = fit({origin.x + ribs[i].stationCmm, origin.y + ribs[i].leadingEdgeCmm});
      QRect box = metrics.boundingRect(name);
      // The box is centred over the rib's station first and then moved so that its bottom is four
      // pixels above the leading edge; the height given to moveCenter does not matter, since
      // moveBottom replaces it.
      box.moveCenter(QPoint(static_cast<int>(leadingEdge.x()), 0));
      box.moveBottom(static_cast<int>(leadingEdge.y()) - 4);
      // Placed boxes are widened by two pixels to each side for the test, or neighbouring numbers
      // could touch and read as one.
      const auto overlaps = [&](const QRect& other) { return other.adjusted(-2, 0, 2, 0).intersects(box); };
      if (std::any_of(taken.begin(), taken.end(), overlaps)) continue;
      painter.drawText(box, Qt::AlignCenter, name);
      taken.push_back(box);
    }
  }

 public:
  static constexpr int kNamePixels = 12;  // the digits some 9 pixels high

 private:
  WingWindow& window_;
};

// The selected rib as the engine draws it.
class WingRibView : public PaperView {
 public:
  WingRibView(WingWindow& window, QWidget* parent)
      : PaperView("wingRib", QSize(320, 120), parent), window_(window) {}

 protected:
  // The rib's drawing has a corner of its own that need not be at zero, so the origin is handed to
  // Fit, which takes it off. Without a rib the picture has no paths and the paper stays white.
  void paintEvent(QPaintEvent*) override {
    const Drawing& rib = window_.SelectedRibPicture();
    if (rib.paths.empty()) return;
    const Fit fit(double(rib.originXCmm), double(rib.originYCmm), double(rib.widthCmm), double(rib.heightCmm),
                  size(), 8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPaths(painter, rib, fit);
  }

 private:
  WingWindow& window_;
};

// The half seen from the front as the plan draws it, each joint's gauge angle written under its
// place on the board line.
class FrontViewView : public PaperView {
 public:
  FrontViewView(WingWindow& window, QWidget* parent)
      : PaperView("frontView", QSize(320, 120), parent), window_(window) {}

 protected:
  // The texts are written after the drawing, in the screen's font. Joints and texts both come from
  // DihedralJoints of the same project, so the same index means the same joint in both.
  void paintEvent(QPaintEvent*) override {
    const Drawing& view = window_.FrontViewPicture();
    if (view.paths.empty()) return;
    const Fit fit(0, 0, double(view.widthCmm), double(view.heightCmm), size(), 8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPaths(painter, view, fit);
    painter.setPen(Qt::black);
    // This takes the drawing's first path to be the board line, with its points numbered as the
    // panels' inner ends are. Drawing something else first in the front view would put the angles
    // in the wrong places.
    const std::vector<PointCmm>& board = view.paths.front().points;
    const std::vector<DihedralJoint> joints = DihedralJoints(window_.Project());
    // GaugeTexts numbers its texts in the order of the joints, which lets the loop pair them by
    // index.
    const QStringList texts = window_.GaugeTexts();
    for (std::size_t g = 0; g < joints.size() && g < static_cast<std::size_t>(texts.size()); ++g)
      if (joints[g].panel < board.size()) {
        // The text starts four pixels to the right of the point and a line's height plus two below
        // it, so that it stands clear of the board line.
        const QPointF at = fit(board[joints[g].panel]);
        painter.drawText(at + QPointF(4, painter.fontMetrics().height() + 2),
                         texts[static_cast<qsizetype>(g)]);
      }
  }

 private:
  WingWindow& window_;
};

// A panel's own rib settings in a dialog of their own: the same fields as the project's, taken
// into the panel together on OK once the project's checks (check) accept them; a refusal keeps the
// dialog open with its reason.
class PanelRibDialog : public QDialog {
 public:
  PanelRibDialog(QWidget* parent, int row, const WingRibSettings& rib,
                 std::function<std::string(const WingRibSettings&)> check)
      : QDialog(parent),
        rib_(rib),
        check_(std::move(check)),
        where_("panel[" + std::to_string(row + 1) + "].rib.") {
    setObjectName(QStringLiteral("panelRib"));
    setWindowTitle(QCoreApplication::translate("ribnest::WingWindow", "パネル %1 のリブの設定").arg(row + 1));
    // The form has to exist before BuildFields, which adds its rows to it.
    form_ = new QFormLayout(this);
    BuildFields();
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    // The refusal may repeat what was typed. As plain text a "<" in it is shown and not taken for
    // markup.
    problem_->setTextFormat(Qt::PlainText);
    form_->addRow(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form_->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK leads to TryAccept and not straight to accept(), or the dialog would close before the
    // values were looked at.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  }

  // After OK these are the accepted settings; until then, and after Cancel, they are the ones the
  // dialog was opened with.
  const WingRibSettings& Settings() const { return rib_; }

 private:
  // The field and its member are kept as a pair, and Collect later walks the pairs. The object
  // name is more than a label for the widget: Collect builds the key of the length's rule from it,
  // so it must be spelled as in the [rib] table.
  void Length(const QString& label, const char* name, std::int64_t WingRibSettings::*field) {
    auto* edit = new QLineEdit(MmText(rib_.*field), this);
    edit->setObjectName(QLatin1String(name));
    form_->addRow(label, edit);
    lengths_.emplace_back(edit, field);
  }
  // Checkboxes are paired with their members too, in a list apart, since they have no text that
  // could be refused.
  void Check(const QString& label, const char* name, bool WingRibSettings::*field) {
    auto* box = new QCheckBox(label, this);
    box->setObjectName(QLatin1String(name));
    box->setChecked(rib_.*field);
    form_->addRow(QString(), box);
    checks_.emplace_back(box, field);
  }

  void BuildFields() {
    Length(QCoreApplication::translate("ribnest::WingWindow", "前縁カット (mm)"), "le_cut",
           &WingRibSettings::leCutCmm);
    Length(QCoreApplication::translate("ribnest::WingWindow", "エルロンカットライン (mm)"), "aileron_cut",
           &WingRibSettings::aileronCutCmm);
    auto* sparRow = new QHBoxLayout;
    for (std::size_t i = 0; i < 4; ++i) {
      spars_[i] = new QComboBox(this);
      spars_[i]->setObjectName(QStringLiteral("spar%1").arg(i + 1));
      // The size is stored as the item's text, with the sign "×", and found again by that text.
      // The fourth spar has one size more than the others.
      spars_[i]->addItems({QString(), QStringLiteral("3×3"), QStringLiteral("4×4"), QStringLiteral("5×5")});
      if (i == 3) spars_[i]->addItem(QStringLiteral("2×5"));
      spars_[i]->setCurrentIndex(spars_[i]->findText(Q(rib_.sparSizes[i])));
      sparRow->addWidget(spars_[i]);
    }
    form_->addRow(QCoreApplication::translate("ribnest::WingWindow", "スパー1〜4"), sparRow);
    freeSpars_ = new QLineEdit(SparsText(rib_), this);
    freeSpars_->setObjectName(QStringLiteral("spars"));
    form_->addRow(QCoreApplication::translate("ribnest::WingWindow", "自由なスパー"), freeSpars_);
    planking_ = new QComboBox(this);
    planking_->setObjectName(QStringLiteral("aileron_planking"));
    planking_->addItems(
        {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The index is the stored number, with the blank item as 0.
    planking_->setCurrentIndex(rib_.aileronPlanking);
    form_->addRow(QCoreApplication::translate("ribnest::WingWindow", "エルロン部分プランク"), planking_);
    Check(QCoreApplication::translate("ribnest::WingWindow", "前部上プランク"), "front_upper",
          &WingRibSettings::frontUpper);
    Check(QCoreApplication::translate("ribnest::WingWindow", "後部プランク"), "rear", &WingRibSettings::rear);
    Check(QCoreApplication::translate("ribnest::WingWindow", "前部下プランク"), "front_lower",
          &WingRibSettings::frontLower);
    Length(QCoreApplication::translate("ribnest::WingWindow", "ノッチ下の最小の厚み (mm)"), "min_web",
           &WingRibSettings::minWebCmm);
    Length(QCoreApplication::translate("ribnest::WingWindow", "リブの厚さ（図面） (mm)"), "rib_thickness",
           &WingRibSettings::ribThicknessCmm);
    Check(QCoreApplication::translate("ribnest::WingWindow", "ジグタブ"), "tabs", &WingRibSettings::tabs);
    tabAt_ = new QLineEdit(TabPlacesText(rib_), this);
    tabAt_->setObjectName(QStringLiteral("tab_at"));
    form_->addRow(QCoreApplication::translate("ribnest::WingWindow", "タブの位置"), tabAt_);
    Length(QCoreApplication::translate("ribnest::WingWindow", "タブの幅 (mm)"), "tab_width",
           &WingRibSettings::tabWidthCmm);
    Length(QCoreApplication::translate("ribnest::WingWindow", "工作板からの高さ (mm)"), "board_clearance",
           &WingRibSettings::boardClearanceCmm);
    noseRibs_ = NoseRibsList(this);
    noseRibs_->setCurrentIndex(rib_.noseRibs);
    noseRibTo_ = NoseRibToEdit(this);
    noseRibTo_->setText(NoseRibToText(rib_));
    form_->addRow(QCoreApplication::translate("ribnest::WingWindow", "ノーズリブ（ベイごと）"),
                  NoseRibsRow(noseRibs_, noseRibTo_, this));
    additions_ = new RibAdditionsFields(this);
    additions_->Show(rib_.additions);
    form_->addRow(additions_);
  }

  // The settings as the fields give them, over the panel's; the first refusal, or "".
  std::string Collect(WingRibSettings& into) const {
    // Starting from the panel's settings keeps whatever has no field in the dialog. What is
    // gathered after a refusal does not matter, because TryAccept then throws the whole result
    // away.
    into = rib_;
    std::string refusal;
    // Once a refusal is there the remaining texts are not read, so the message shown is that of
    // the topmost wrong length.
    for (const auto& [edit, field] : lengths_)
      if (refusal.empty()) refusal = LengthSetter(field, edit->objectName(), where_)(into, edit->text());
    for (std::size_t i = 0; i < 4; ++i) into.sparSizes[i] = spars_[i]->currentText().toStdString();
    if (refusal.empty()) refusal = SparsSetter()(into, freeSpars_->text());
    if (refusal.empty()) refusal = TabPlacesSetter()(into, tabAt_->text());
    if (refusal.empty()) refusal = additions_->Read(into.additions, where_);
    if (refusal.empty()) refusal = NoseRibToSetter(where_)(into, noseRibTo_->text());
    // Lists and checkboxes offer valid choices only by their items, so they are read without a
    // refusal of their own; the project's checks still see the result.
    into.noseRibs = noseRibs_->currentIndex();
    into.aileronPlanking = planking_->currentIndex();
    for (const auto& [box, field] : checks_) into.*field = box->isChecked();
    return refusal;
  }

  void TryAccept() {
    // The fields are read into a local copy. First each text has to pass by itself, then the
    // settings as a whole in the project; rib_ changes only after both, so Settings() has no
    // half-taken state to give.
    WingRibSettings edited;
    std::string refusal = Collect(edited);
    if (refusal.empty()) refusal = check_(edited);
    if (!refusal.empty()) {
      problem_->setText(Q(refusal));
      return;
    }
    rib_ = edited;
    accept();
  }

  WingRibSettings rib_;
  std::function<std::string(const WingRibSettings&)> check_;
  std::string where_;  // how the project names the settings of this panel's rib, "panel[2].rib."
  QFormLayout* form_;
  std::vector<std::pair<QLineEdit*, std::int64_t WingRibSettings::*>> lengths_;
  std::vector<std::pair<QCheckBox*, bool WingRibSettings::*>> checks_;
  QComboBox* spars_[4];
  QLineEdit* freeSpars_;
  QComboBox* planking_;
  QLineEdit* tabAt_;
  RibAdditionsFields* additions_;
  QComboBox* noseRibs_;
  QLineEdit* noseRibTo_;
  QLabel* problem_;
};

// A rib's own settings, an [[override]] of it, in a dialog of their own: every key of [rib] as a
// field holding its value as the project file writes it (["30%:8"], true, 1.5), empty for the
// panel's, which the field shows greyed; for a mirrored wing the override is of both halves' rib or
// of one half's. What is typed is read and checked by the engine (check); a refusal keeps the dialog
// open with its reason.
class RibOverrideDialog : public QDialog {
 public:
  // names: the rib's names to choose from ("3", "R3", "L3"), the one chosen first; values: the
  // override's as the file writes them; panels: the rib's value of each key without it.
  RibOverrideDialog(QWidget* parent, const QStringList& names, const QString& chosen,
                    const std::map<std::string, std::string>& values,
                    const std::map<std::string, std::string>& panels,
                    std::function<std::string(const RibOverride&)> check)
      : QDialog(parent), check_(std::move(check)) {
    setObjectName(QStringLiteral("ribOverride"));
    // The caller puts the plain number first, before the names with a side, and the title and the
    // labels below are chosen by it.
    const QString number = names.front();
    setWindowTitle(QCoreApplication::translate("ribnest::WingWindow", "リブ %1 独自の設定").arg(number));
    auto* form = new QFormLayout(this);
    auto* hint = new QLabel(
        QCoreApplication::translate("ribnest::WingWindow",
                                    "値はプロジェクトファイルの書き方で。空欄はパネルの設定のまま。"),
        this);
    form->addRow(hint);
    halves_ = new QComboBox(this);
    halves_->setObjectName(QStringLiteral("halves"));
    for (const QString& name : names) {
      // The plain number means both halves, and the first letter tells the right half from the
      // left: of "3", "R3" and "L3" the second is offered as the right wing only.
      const QString item = name == number ? QCoreApplication::translate("ribnest::WingWindow", "両翼 (%1)")
                           : name.startsWith(u'R')
                               ? QCoreApplication::translate("ribnest::WingWindow", "右翼のみ (%1)")
                               : QCoreApplication::translate("ribnest::WingWindow", "左翼のみ (%1)");
      // The name goes along as the item's data, since the text shown is translated and TryAccept
      // needs the name itself. A wing without mirror has one name, shown bare and not as one of
      // two halves.
      halves_->addItem(names.size() == 1 ? name : item.arg(name), name);
    }
    // A chosen name that is not in the list gives -1, which is raised to the first item.
    halves_->setCurrentIndex(std::max<int>(0, static_cast<int>(names.indexOf(chosen))));
    halves_->setEnabled(names.size() > 1);
    form->addRow(QCoreApplication::translate("ribnest::WingWindow", "対象のリブ"), halves_);
    // The fields follow the engine's list of keys, so a key added there gets its row here without
    // a change to the dialog.
    for (const std::string_view key : RibKeys()) {
      const std::string name(key);
      auto* edit = new QLineEdit(this);
      edit->setObjectName(Q(name));
      // Wide enough for a list of a few holes or spars.
      edit->setMinimumWidth(
          edit->fontMetrics().horizontalAdvance(QStringLiteral("[\"45%:20x12@40%:r2\", \"30%:8\"]")));
      // The override's own value is the text and the panel's is the placeholder. That difference
      // is the meaning of the dialog: an empty field gives no key to the override, and the grey
      // value shows what then applies.
      if (const auto value = values.find(name); value != values.end()) edit->setText(Q(value->second));
      if (const auto panel = panels.find(name); panel != panels.end())
        edit->setPlaceholderText(Q(panel->second));
      // The help text is the one of the settings' table, where the rib's keys carry the prefix
      // "rib.".
      if (const Setting* setting = SettingOfKey("rib." + name))
        edit->setToolTip(Q(std::string(setting->help)));
      form->addRow(Q(name), edit);
      edits_.emplace_back(name, edit);
    }
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->setTextFormat(Qt::PlainText);
    form->addRow(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  }

  // The override as accepted: no keys when every field was left empty.
  const RibOverride& Override() const { return override_; }

 private:
  void TryAccept() {
    std::vector<std::pair<std::string, std::string>> values;
    // All the texts are handed over, the empty ones too; leaving out the keys without a value is
    // up to RibOverrideOfValues.
    for (const auto& [key, edit] : edits_) values.emplace_back(key, edit->text().toStdString());
    std::string refusal;
    RibOverride made =
        RibOverrideOfValues({halves_->currentData().toString().toStdString()}, values, refusal);
    // A text that could not be read has already filled the refusal, and the project's checks are
    // then spared an override that was not completed.
    if (refusal.empty()) refusal = check_(made);
    if (!refusal.empty()) {
      problem_->setText(Q(refusal));
      return;
    }
    // Handed to the member only when accepted, so a refused attempt leaves Override() as it was.
    override_ = std::move(made);
    accept();
  }

  std::function<std::string(const RibOverride&)> check_;
  QComboBox* halves_;
  std::vector<std::pair<std::string, QLineEdit*>> edits_;
  QLabel* problem_;
  RibOverride override_;
};

// The project's hot-wire cutter, its [foam] table, in a dialog of its own: each value read and held
// to its range as the project reader holds it (the same rules and checks), taken together on OK once
// the project's checks (check) accept them; a refusal keeps the dialog open with its reason.
class FoamCutterDialog : public QDialog {
 public:
  FoamCutterDialog(QWidget* parent, const FoamSettings& foam,
                   std::function<std::string(const FoamSettings&)> check)
      : QDialog(parent), foam_(foam), check_(std::move(check)) {
    setObjectName(QStringLiteral("foamCutter"));
    setWindowTitle(QCoreApplication::translate("ribnest::WingWindow", "フォームカッター"));
    form_ = new QFormLayout(this);
    Length(QCoreApplication::translate("ribnest::WingWindow", "タワーの間隔 (mm)"), "towers",
           &FoamSettings::towersCmm);
    Length(QCoreApplication::translate("ribnest::WingWindow", "左のタワーから翼根まで (mm)"), "root_at",
           &FoamSettings::rootAtCmm);
    axes_ = Edit(QCoreApplication::translate("ribnest::WingWindow", "軸（左の横・縦、右の横・縦）"), "axes",
                 Q(foam_.axes));
    feed_ = Edit(QCoreApplication::translate("ribnest::WingWindow", "送り (mm/min)"), "feed",
                 Q(ShortestNumberText(foam_.feed)));
    feedMode_ = new QComboBox(this);
    feedMode_->setObjectName(QStringLiteral("feed_mode"));
    feedMode_->addItems({QCoreApplication::translate("ribnest::WingWindow", "毎分の送り (G94)"),
                         QCoreApplication::translate("ribnest::WingWindow", "逆時間 (G93)")});
    // The second item stands for inverse time, and Collect compares with the same index.
    feedMode_->setCurrentIndex(foam_.inverseTime ? 1 : 0);
    form_->addRow(QCoreApplication::translate("ribnest::WingWindow", "送りの指定"), feedMode_);
    Length(QCoreApplication::translate("ribnest::WingWindow", "カーフ (mm)"), "kerf", &FoamSettings::kerfCmm);
    points_ = Edit(QCoreApplication::translate("ribnest::WingWindow", "面ごとの点の数"), "points",
                   Q(IntegerText(foam_.points)));
    Length(QCoreApplication::translate("ribnest::WingWindow", "リードイン (mm)"), "lead_in",
           &FoamSettings::leadInCmm);
    // The two travels share one field in the form ReadSize takes, the horizontal before the
    // vertical, as "XxY".
    travel_ = Edit(QCoreApplication::translate("ribnest::WingWindow", "タワーの移動範囲 (mm)"), "travel",
                   Q(MillimetreText(foam_.travelXCmm) + "x" + MillimetreText(foam_.travelYCmm)));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    form_->addRow(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form_->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { TryAccept(); });
  }

  const FoamSettings& Settings() const { return foam_; }

 private:
  // Makes a labelled field and returns it, for values that need a reading of their own; the caller
  // keeps the pointer.
  QLineEdit* Edit(const QString& label, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QLatin1String(name));
    form_->addRow(label, edit);
    return edit;
  }
  // As Edit, but paired with its member: Collect reads these in a loop and builds each key from
  // the object name, which must therefore be the key under [foam].
  void Length(const QString& label, const char* name, std::int64_t FoamSettings::*field) {
    lengths_.emplace_back(Edit(label, name, MmText(foam_.*field)), field);
  }

  // The settings as the fields give them, over the project's; the first refusal, or "".
  std::string Collect(FoamSettings& into) const {
    // Values without a field stay as the project has them. Unlike the panel's dialog this one
    // returns at the first refusal, so `into` may then be filled in part, and TryAccept does not
    // use it.
    into = foam_;
    // Puts the key before a problem, as in "foam.feed: ", and leaves no problem empty, so that the
    // result can be returned as it is.
    const auto named = [](const char* key, const std::string& problem) {
      return problem.empty() ? problem : "foam." + std::string(key) + ": " + problem;
    };
    for (const auto& [edit, field] : lengths_) {
      const std::string key = "foam." + edit->objectName().toStdString();
      if (std::string refusal = ReadMillimetres(into.*field, edit->text(), key, key); !refusal.empty())
        return refusal;
    }
    std::string problem;
    // The axes are assigned before the problem is looked at; that does no harm, as a refusal makes
    // the caller drop the settings.
    into.axes = FoamAxesOf(axes_->text().trimmed().toStdString(), problem);
    if (!problem.empty()) return named("axes", problem);
    bool number = false;
    // Read with a decimal point whatever the desktop's locale. A text that is not a number is
    // passed on as no value, so that FoamFeedProblem words that refusal along with those for the
    // range.
    const double feed = QLocale::c().toDouble(feed_->text().trimmed(), &number);
    if (problem = FoamFeedProblem(number ? std::optional<double>(feed) : std::nullopt); !problem.empty())
      return named("feed", problem);
    into.feed = feed;
    into.inverseTime = feedMode_->currentIndex() == 1;
    // The least and the most come from the settings' table, the same range the project file is
    // held to. The key is written out here and has to stay in the table, since the pointer is used
    // directly.
    const Setting& points = *SettingOfKey("foam.points");
    const Reading<int> count = ReadCount(points_->text().trimmed().toStdString(), points.least, points.most);
    if (!count) return named("points", count.Refused().Text(WindowLanguage()));
    into.points = *count;
    const Reading<Size> travel =
        ReadSize(travel_->text().toStdString(), LengthRule{kMinTravelCmm, kMaxTravelCmm});
    if (!travel) return named("travel", travel.Refused().Text(WindowLanguage()));
    into.travelXCmm = travel->first.hundredths;
    into.travelYCmm = travel->second.hundredths;
    return std::string();
  }

  void TryAccept() {
    // As in the other dialogs: each value by itself, then the whole in the project, and foam_ is
    // replaced last.
    FoamSettings edited;
    std::string refusal = Collect(edited);
    if (refusal.empty()) refusal = check_(edited);
    if (!refusal.empty()) {
      problem_->setText(Q(refusal));
      return;
    }
    foam_ = edited;
    accept();
  }

  FoamSettings foam_;
  std::function<std::string(const FoamSettings&)> check_;
  QFormLayout* form_;
  std::vector<std::pair<QLineEdit*, std::int64_t FoamSettings::*>> lengths_;
  QLineEdit* axes_;
  QLineEdit* feed_;
  QComboBox* feedMode_;
  QLineEdit* points_;
  QLineEdit* travel_;
  QLabel* problem_;
};

// The steps depend on each other: the menu bar is put into the layout that BuildProjectFields
// makes, FillFields needs the widgets and the project, and Redraw the list and views. KeepAsSaved
// comes last, so that the starting wing counts as unchanged and can be closed without a question.
WingWindow::WingWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("wingWindow"));
  // Closing only hides the window. The object stays, with its project, and can be shown again,
  // which is why closeEvent puts the saved project back after changes were given up.
  setAttribute(Qt::WA_DeleteOnClose, false);
  project_ = StartingProject();
  BuildProjectFields();
  BuildMenu();
  FillFields();
  Redraw();
  KeepAsSaved();
  resize(1180, 760);
}

WingWindow::~WingWindow() = default;

void WingWindow::BuildProjectFields() {
  auto* top = new QVBoxLayout(this);
  // The commands are built first to stand on top; the message line is added last and so stays at
  // the bottom under both halves of the splitter.
  BuildCommands(top);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  top->addWidget(splitter, 1);
  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  BuildWingFields(left, leftLayout);
  BuildPanelTable(left, leftLayout);
  BuildRibFields(left, leftLayout);
  BuildOutputFields(left, leftLayout);
  BuildViews(splitter);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({620, 560});

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("problem"));
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  // Refusals can repeat typed text or a file's name, so the line takes them as plain text and not
  // as markup.
  problem_->setTextFormat(Qt::PlainText);
  top->addWidget(problem_);
}

void WingWindow::BuildCommands(QVBoxLayout* top) {
  auto* commands = new QHBoxLayout;
  // Each command runs inside Guarded: an exception must not leave a slot, since Qt's event loop
  // does not carry it on. The name and text are given to the button, the command is copied into
  // its handler.
  const auto button = [&](const QString& text, const char* name, const std::function<void()>& command) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, command] { Guarded(command); });
    commands->addWidget(b);
    return b;
  };
  button(tr("開く(&O)..."), "open", [this] { Open(); });
  // These two buttons are kept as members because UpdateCommands turns them off while a field is
  // refused. Opening and importing replace the project and stay possible then.
  save_ = button(tr("保存(&S)"), "save", [this] { Save(); });
  button(tr("XFLR5 読み込み(&I)..."), "importXflr5", [this] { Import(); });
  button(tr("AVL 読み込み(&A)..."), "importAvl", [this] { ImportAvlFile(); });
  export_ = button(tr("出力(&E)..."), "export", [this] { Export(); });
  commands->addStretch();
  top->addLayout(commands);
}

// Ties a text field to the project in three ways. Each key typed is tried by Check, which marks
// the field but takes nothing; the end of typing goes through Change, which takes the value; and
// `shown` gives the project's own text, for FillFields and for Escape. textEdited is not sent by
// setText, so filling the field does not set off a check.
void WingWindow::BindField(QLineEdit* edit, const Setter& set, const std::function<QString()>& shown,
                           bool checkWhileTyping) {
  // The map holds bare widget pointers. FillPanelTable has to take its cells out of it before they
  // are deleted.
  shown_[edit] = shown;
  edit->installEventFilter(this);
  if (checkWhileTyping)
    connect(edit, &QLineEdit::textEdited, this, [this, edit, set](const QString& text) {
      Guarded([&] { Check(edit, [&](WingProject& p) { return set(p, text); }); });
    });
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, set] {
    // Qt sends editingFinished on Enter and again when the focus leaves, also when nothing was
    // typed. Without this test, merely tabbing through the fields would mark the project as
    // changed.
    if (!edit->isModified()) return;
    // Cleared before the change is tried: a message box opened on the way takes the focus, the
    // signal comes once more, and the value would be taken twice.
    edit->setModified(false);
    Guarded([&] { Change(edit, [&](WingProject& p) { return set(p, edit->text()); }); });
  });
}

// Installed on the bound fields by BindField, for the Escape key alone. The event is swallowed
// when the field is known, and otherwise goes on as usual.
bool WingWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit != nullptr && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    if (const auto shown = shown_.find(edit); shown != shown_.end()) {
      // The project's value again, as if nothing had been typed.
      edit->setText(shown->second());
      // Clearing the flag keeps the next loss of focus from taking the restored text as an edit.
      edit->setModified(false);
      // The restored value is one the project already holds, so its refusal is removed, and with
      // it possibly the last reason that Save and Export were off.
      Mark(edit, "");
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Makes a setter of rib settings into one of the project. The change is made on a copy and handed
// on through SetProjectRibSettings when accepted: the panels hold copies of their own, which an
// assignment to p.rib would not reach.
WingWindow::Setter WingWindow::RibSetter(
    const std::function<std::string(WingRibSettings&, const QString&)>& set) {
  return [set](WingProject& p, const QString& text) {
    WingRibSettings rib = p.rib;
    const std::string problem = set(rib, text);
    if (problem.empty()) SetProjectRibSettings(p, rib);
    return problem;
  };
}

void WingWindow::BuildWingFields(QWidget* left, QVBoxLayout* leftLayout) {
  auto* wing = new QFormLayout;
  name_ = new QLineEdit(left);
  name_->setObjectName(QStringLiteral("name"));
  BindField(
      name_,
      [](WingProject& p, const QString& text) {
        p.name = text.toStdString();
        return std::string();
      },
      [this] { return Q(project_.name); });
  wing->addRow(tr("名前"), name_);
  rootAirfoil_ = new QLineEdit(left);
  rootAirfoil_->setObjectName(QStringLiteral("rootAirfoil"));
  rootAirfoil_->setToolTip(tr(".dat ファイル、\"naca 2412\" または \"built-in\""));
  // LoadAirfoil notes its refusal under the field and returns nothing. The setter gives the same
  // text back, because Change expects the problem as its result and marks the field with it.
  const Setter setRoot = [this](WingProject& p, const QString& source) {
    const auto airfoil = LoadAirfoil(rootAirfoil_, source, "airfoil");
    if (!airfoil) return problems_[rootAirfoil_];
    p.airfoil = *airfoil;
    return std::string();
  };
  // An airfoil is read when the typing ends, not on every key.
  BindField(
      rootAirfoil_, setRoot, [this] { return Q(AirfoilSource(project_.airfoil, ProjectPath())); }, false);
  auto* rootRow = new QHBoxLayout;
  rootRow->addWidget(rootAirfoil_);
  auto* rootFile = new QToolButton(left);
  rootFile->setText(QStringLiteral("..."));
  connect(rootFile, &QToolButton::clicked, this, [this, setRoot] {
    const QString file = QFileDialog::getOpenFileName(this, tr("翼型ファイルを開く"), QFileInfo(path_).path(),
                                                      tr("翼型ファイル (*.dat *.txt);;すべてのファイル (*)"),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    // setText does not count as typing, so the end of editing would not take this value; Change is
    // called directly below. If the file is refused, its path stays in the field with the mark and
    // reason.
    rootAirfoil_->setText(file);
    Guarded([&] { Change(rootAirfoil_, [&](WingProject& p) { return setRoot(p, file); }); });
  });
  rootRow->addWidget(rootFile);
  wing->addRow(tr("翼根の翼型"), rootRow);
  rootChord_ = new QLineEdit(left);
  rootChord_->setObjectName(QStringLiteral("rootChord"));
  BindField(
      rootChord_,
      [](WingProject& p, const QString& text) {
        return ReadMillimetres(p.rootChordCmm, text, "root_chord", "root_chord");
      },
      [this] { return MmText(project_.rootChordCmm); });
  wing->addRow(tr("翼根の翼弦 (mm)"), rootChord_);
  mirror_ = new QCheckBox(tr("左右両翼（リブは L と R の2枚ずつ）"), left);
  mirror_->setObjectName(QStringLiteral("mirror"));
  // toggled is also sent when FillFields sets the box; Change returns at once then because of
  // filling_, so showing a project is not taken for an edit.
  connect(mirror_, &QCheckBox::toggled, this, [this](bool on) {
    Change(mirror_, [&](WingProject& p) {
      p.mirror = on;
      return std::string();
    });
    ShowPlanHalves();  // a wing's halves without a choice follow its mirror
  });
  wing->addRow(QString(), mirror_);
  leftLayout->addLayout(wing);
}

void WingWindow::BuildPanelTable(QWidget* left, QVBoxLayout* leftLayout) {
  leftLayout->addWidget(new QLabel(tr("パネル（翼根から翼端へ）"), left));
  // The column numbers are used as they are in FillPanelRow and in the object names PanelEdit
  // looks for. Column 6 holds the airfoil with its file button, column 7 the button for the rib
  // settings.
  panels_ = new QTableWidget(0, 8, left);
  panels_->setObjectName(QStringLiteral("panels"));
  panels_->setHorizontalHeaderLabels({tr("スパン (mm)"), tr("リブ数"), tr("翼端翼弦 (mm)"), tr("後退 (mm)"),
                                      tr("ねじり下げ (°)"), tr("上反角 (°)"), tr("翼端の翼型"),
                                      tr("リブ設定")});
  panels_->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
  // The columns as wide as their headers, the airfoil's taking what is left.
  for (const int column : {0, 1, 2, 3, 4, 5, 7})
    panels_->setColumnWidth(
        column, panels_->fontMetrics().horizontalAdvance(panels_->horizontalHeaderItem(column)->text()) + 12);
  panels_->horizontalHeaderItem(1)->setToolTip(tr("パネルの翼根リブの後のリブの数"));
  panels_->horizontalHeaderItem(5)->setToolTip(tr("内側のパネルに対して（最初のパネルは水平に対して）"));
  panels_->setSelectionMode(QAbstractItemView::NoSelection);
  leftLayout->addWidget(panels_, 1);
  auto* panelButtons = new QHBoxLayout;
  auto* addPanel = new QPushButton(tr("パネル追加"), left);
  addPanel->setObjectName(QStringLiteral("addPanel"));
  connect(addPanel, &QPushButton::clicked, this, [this] {
    // The limit is told before anything is changed; the checks would find a panel too many only
    // after the fact, with no field to mark for it.
    if (project_.panels.size() >= static_cast<std::size_t>(kMaxPanels)) {
      Warn(tr("パネルは %1 枚までです。").arg(kMaxPanels));
      return;
    }
    // The new panel is a copy of the outermost, so span, ribs, tip chord and rib settings go on,
    // while its airfoil and angles start afresh. Change sees the different number of panels and
    // fills the table anew.
    Change(panels_, [](WingProject& p) {
      WingPanel panel = p.panels.back();
      panel.airfoil.reset();
      panel.washout = 0;
      panel.dihedral = 0;  // a new panel goes on at the angle of the one inside it
      panel.sweepCmm = 0;
      p.panels.push_back(panel);
      return std::string();
    });
  });
  auto* removePanel = new QPushButton(tr("最後のパネルを削除"), left);
  removePanel->setObjectName(QStringLiteral("removePanel"));
  connect(removePanel, &QPushButton::clicked, this, [this] {
    // The last remaining panel stays; the button then does nothing.
    if (project_.panels.size() < 2) return;  // a wing has one panel at least
    Change(panels_, [](WingProject& p) {
      p.panels.pop_back();
      return std::string();
    });
  });
  panelButtons->addWidget(addPanel);
  panelButtons->addWidget(removePanel);
  panelButtons->addStretch();
  leftLayout->addLayout(panelButtons);
}

void WingWindow::BuildRibFields(QWidget* left, QVBoxLayout* leftLayout) {
  auto* ribBox = new QGroupBox(tr("リブの設定（全パネル共通。パネル独自の値はそのまま）"), left);
  auto* ribForm = new QFormLayout(ribBox);
  // The name has two uses: it is the widget's object name and the key below "rib." by which
  // LengthSetter finds the rule. A misspelt one fails the check in ReadMillimetres on the first
  // key typed.
  const auto lengthEdit = [&](const QString& label, const char* name, std::int64_t WingRibSettings::*field) {
    auto* edit = new QLineEdit(ribBox);
    edit->setObjectName(QLatin1String(name));
    BindField(edit, RibSetter(LengthSetter(field, QLatin1String(name))),
              [this, field] { return MmText(project_.rib.*field); });
    ribForm->addRow(label, edit);
    return edit;
  };
  const auto check = [&](const QString& label, const char* name, bool WingRibSettings::*field) {
    auto* box = new QCheckBox(label, ribBox);
    box->setObjectName(QLatin1String(name));
    // As with the mirror, this comes also while the fields are being filled, and ends in Change
    // without effect.
    connect(box, &QCheckBox::toggled, this, [this, box, field](bool on) {
      ChangeRib(box, [&](WingRibSettings& r) {
        r.*field = on;
        return std::string();
      });
    });
    ribForm->addRow(QString(), box);
    return box;
  };
  leCut_ = lengthEdit(tr("前縁カット (mm)"), "le_cut", &WingRibSettings::leCutCmm);
  aileronCut_ = lengthEdit(tr("エルロンカットライン (mm)"), "aileron_cut", &WingRibSettings::aileronCutCmm);
  auto* sparRow = new QHBoxLayout;
  for (std::size_t i = 0; i < 4; ++i) {
    auto* list = new QComboBox(ribBox);
    list->setObjectName(QStringLiteral("spar%1").arg(i + 1));
    list->addItems({QString(), QStringLiteral("3×3"), QStringLiteral("4×4"), QStringLiteral("5×5")});
    if (i == 3) list->addItem(QStringLiteral("2×5"));
    // `activated` is sent for the user's choices and not for setCurrentIndex, so filling the list
    // sets off no edit.
    connect(list, &QComboBox::activated, this, [this, list, i] {
      ChangeRib(list, [&](WingRibSettings& r) {
        // The item's text is what is stored; FillFields finds the item again by the same text.
        r.sparSizes[i] = list->currentText().toStdString();
        return std::string();
      });
    });
    sparLists_[i] = list;
    sparRow->addWidget(list);
  }
  ribForm->addRow(tr("スパー1〜4"), sparRow);
  freeSpars_ = new QLineEdit(ribBox);
  freeSpars_->setObjectName(QStringLiteral("spars"));
  freeSpars_->setToolTip(tr("位置:幅x深さ[:lower] をコンマで区切って（例 30%:5x5, 65%:3x3:lower）"));
  BindField(freeSpars_, RibSetter(SparsSetter()), [this] { return SparsText(project_.rib); });
  ribForm->addRow(tr("自由なスパー"), freeSpars_);
  aileronPlanking_ = new QComboBox(ribBox);
  aileronPlanking_->setObjectName(QStringLiteral("aileron_planking"));
  aileronPlanking_->addItems(
      {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  // The item's index is stored as the number, the blank first item being 0.
  connect(aileronPlanking_, &QComboBox::activated, this, [this](int index) {
    ChangeRib(aileronPlanking_, [&](WingRibSettings& r) {
      r.aileronPlanking = index;
      return std::string();
    });
  });
  ribForm->addRow(tr("エルロン部分プランク"), aileronPlanking_);
  frontUpper_ = check(tr("前部上プランク"), "front_upper", &WingRibSettings::frontUpper);
  rear_ = check(tr("後部プランク"), "rear", &WingRibSettings::rear);
  frontLower_ = check(tr("前部下プランク"), "front_lower", &WingRibSettings::frontLower);
  minWeb_ = lengthEdit(tr("ノッチ下の最小の厚み (mm)"), "min_web", &WingRibSettings::minWebCmm);
  ribThickness_ =
      lengthEdit(tr("リブの厚さ（図面） (mm)"), "rib_thickness", &WingRibSettings::ribThicknessCmm);
  tabs_ = check(tr("ジグタブ"), "tabs", &WingRibSettings::tabs);
  tabAt_ = new QLineEdit(ribBox);
  tabAt_->setObjectName(QStringLiteral("tab_at"));
  BindField(tabAt_, RibSetter(TabPlacesSetter()), [this] { return TabPlacesText(project_.rib); });
  ribForm->addRow(tr("タブの位置"), tabAt_);
  tabWidth_ = lengthEdit(tr("タブの幅 (mm)"), "tab_width", &WingRibSettings::tabWidthCmm);
  boardClearance_ =
      lengthEdit(tr("工作板からの高さ (mm)"), "board_clearance", &WingRibSettings::boardClearanceCmm);
  // Built by the same helpers as in the panel's dialog, so both show the same choices. The count
  // is taken when chosen and the end of the ribs as a bound text field.
  noseRibs_ = NoseRibsList(ribBox);
  connect(noseRibs_, &QComboBox::activated, this, [this](int index) {
    ChangeRib(noseRibs_, [&](WingRibSettings& r) {
      r.noseRibs = index;
      return std::string();
    });
  });
  auto* noseRibTo = NoseRibToEdit(ribBox);
  BindField(noseRibTo, RibSetter(NoseRibToSetter("rib.")), [this] { return NoseRibToText(project_.rib); });
  ribForm->addRow(tr("ノーズリブ（ベイごと）"), NoseRibsRow(noseRibs_, noseRibTo, ribBox));
  // The builder's holes, cut-outs and edge stock, each field taken into the project as the others.
  auto* additions = new RibAdditionsFields(ribBox);
  // The fields are reached by their kind, and each handler keeps that kind by value, since the
  // loop's variable is gone when typing begins. Bound one by one here, they are checked while
  // typing; the panel's dialog reads them together on OK.
  for (const AdditionField field : kAdditionFields)
    BindField(additions->Field(field), RibSetter([field](WingRibSettings& r, const QString& text) {
                return ReadAddition(field, text, r.additions, "rib.");
              }),
              [this, field] { return AdditionText(field, project_.rib.additions); });
  ribForm->addRow(additions);
  leftLayout->addWidget(ribBox);
}

void WingWindow::BuildOutputFields(QWidget* left, QVBoxLayout* leftLayout) {
  auto* box = new QGroupBox(tr("出力（プロジェクトに保存）"), left);
  box->setObjectName(QStringLiteral("outputs"));
  auto* form = new QFormLayout(box);
  auto* checks = new QHBoxLayout;
  // Each box is remembered with its member, so that FillFields can set them all in one loop.
  const auto check = [&](const QString& label, const char* name, bool WingOutputs::*field) {
    auto* flag = new QCheckBox(label, box);
    flag->setObjectName(QLatin1String(name));
    connect(flag, &QCheckBox::toggled, this, [this, flag, field](bool on) {
      Change(flag, [&](WingProject& p) {
        p.output.*field = on;
        return std::string();
      });
    });
    checks->addWidget(flag);
    outputChecks_.push_back({flag, field});
  };
  check(QStringLiteral("DXF"), "output.dxf", &WingOutputs::dxf);
  check(tr("実寸 SVG"), "output.svg_mm", &WingOutputs::svgMm);
  check(tr("部品"), "output.parts", &WingOutputs::parts);
  check(tr("プランク分小さく"), "output.inset_planking", &WingOutputs::insetPlanking);
  check(tr("肉抜き穴"), "output.holes", &WingOutputs::holes);
  check(tr("番号"), "output.labels", &WingOutputs::labels);
  check(QStringLiteral(".dat"), "output.dat", &WingOutputs::dat);
  form->addRow(checks);
  // One name serves as object name, as key of the rule and as heading of the refusal, for an
  // output value is spelled alike in all three. The handler keeps the bare pointer, which holds
  // because the callers pass string literals.
  const auto length = [&](const char* name, std::int64_t WingOutputs::*field) {
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QLatin1String(name));
    BindField(
        edit,
        [field, name](WingProject& p, const QString& text) {
          return ReadMillimetres(p.output.*field, text, name, name);
        },
        [this, field] { return MmText(project_.output.*field); });
    outputLengths_.push_back({edit, field});
    return edit;
  };
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("穴の周り (mm)"), box));
  row->addWidget(length("output.hole_web", &WingOutputs::holeWebCmm));
  row->addWidget(new QLabel(tr("カーフ (mm)"), box));
  row->addWidget(length("output.kerf", &WingOutputs::kerfCmm));
  form->addRow(row);
  sheet_ = new QLineEdit(box);
  sheet_->setObjectName(QStringLiteral("output.sheet"));
  sheet_->setPlaceholderText(tr("なし（例 80x600）"));
  BindField(
      sheet_,
      [](WingProject& p, const QString& text) {
        // An emptied field means cutting without sheets and is not an error, unlike a text that
        // cannot be read as a size.
        if (text.trimmed().isEmpty()) {
          p.output.sheet.reset();
          return std::string();
        }
        const Reading<Size> sheet = ReadSize(text.toStdString(), kSheetSideRule);
        if (!sheet) return sheet.Refused().Text(WindowLanguage());
        p.output.sheet = SheetOf(*sheet);
        return std::string();
      },
      [this] { return SheetText(project_.output); });
  auto* sheetRow = new QHBoxLayout;
  sheetRow->addWidget(sheet_);
  sheetRow->addWidget(new QLabel(tr("間隔 (mm)"), box));
  sheetRow->addWidget(length("output.sheet_gap", &WingOutputs::sheetGapCmm));
  form->addRow(tr("シート (mm)"), sheetRow);
  // The first item is no paper, and the others are the values of Paper moved by one: index 2
  // becomes Paper number 1, and FillFields adds the one again. The items after the first must
  // therefore stand in the order of that enumeration.
  const auto paper = [&](const char* name, std::optional<Paper> WingOutputs::*field) {
    auto* list = new QComboBox(box);
    list->setObjectName(QLatin1String(name));
    list->addItems({tr("なし"), QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A3")});
    connect(list, &QComboBox::activated, this, [this, list, field](int index) {
      Change(list, [&](WingProject& p) {
        p.output.*field = index == 0 ? std::nullopt : std::optional<Paper>(static_cast<Paper>(index - 1));
        return std::string();
      });
    });
    return list;
  };
  template_ = paper("templatePaper", &WingOutputs::templatePaper);
  plan_ = paper("planPaper", &WingOutputs::plan);
  // The plan's halves, in the order of PlanHalves; one half's only is drawn without mirror.
  planHalves_ = new QComboBox(box);
  planHalves_->setObjectName(QStringLiteral("output.plan_halves"));
  planHalves_->addItems({tr("右翼"), tr("左翼"), tr("両翼")});
  planHalves_->setToolTip(tr("左右両翼のときの図面に描く翼"));
  // The index is cast straight to PlanHalves. Choosing makes the setting explicit in the project;
  // until then the list shows what PlanHalvesOf derives.
  connect(planHalves_, &QComboBox::activated, this, [this](int index) {
    Change(planHalves_, [&](WingProject& p) {
      p.output.planHalves = static_cast<PlanHalves>(index);
      return std::string();
    });
  });
  auto* papers = new QHBoxLayout;
  papers->addWidget(template_);
  papers->addWidget(new QLabel(tr("図面:"), box));
  papers->addWidget(plan_);
  papers->addWidget(planHalves_);
  form->addRow(tr("型紙:"), papers);
  // The foam cores go with an export only when asked for: the project keeps no choice of them.
  auto* foam = new QHBoxLayout;
  // These two boxes are connected to nothing: ExportWing reads them when it runs. Ticking one does
  // not mark the project as changed, and opening another project leaves them as they are.
  foamGcode_ = new QCheckBox(tr("G-code（[foam] のカッター）"), box);
  foamGcode_->setObjectName(QStringLiteral("foam.gcode"));
  foamTemplates_ = new QCheckBox(tr("手で切る型紙"), box);
  foamTemplates_->setObjectName(QStringLiteral("foam.templates"));
  foam->addWidget(foamGcode_);
  foam->addWidget(foamTemplates_);
  auto* cutter = new QPushButton(tr("フォームカッター..."), box);
  cutter->setObjectName(QStringLiteral("foamCutter"));
  cutter->setAutoDefault(false);
  connect(cutter, &QPushButton::clicked, this, [this, cutter] { Guarded([&] { EditFoamCutter(cutter); }); });
  foam->addWidget(cutter);
  form->addRow(tr("フォームコア:"), foam);
  leftLayout->addWidget(box);
}

void WingWindow::BuildViews(QSplitter* splitter) {
  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(new QLabel(tr("平面形（片翼、上から）: リブをクリックして選ぶ"), right));
  // The front view beside the planform, as a tab: the window keeps its height.
  auto* views = new QTabWidget(right);
  views->setObjectName(QStringLiteral("planViews"));
  // The views hold a reference to the window and fetch what they paint through its accessors, so
  // they need no data handed over, just an update() when Redraw has finished.
  planformView_ = new PlanformView(*this, views);
  views->addTab(planformView_, tr("上から"));
  frontView_ = new FrontViewView(*this, views);
  views->addTab(frontView_, tr("正面図（上反角）"));
  rightLayout->addWidget(views, 3);
  auto* ribRow = new QHBoxLayout;
  ribRow->addWidget(new QLabel(tr("リブ:"), right));
  ribList_ = new QComboBox(right);
  ribList_->setObjectName(QStringLiteral("ribList"));
  // An item's data is one number for two kinds: below the number of ribs it is a rib, from there
  // on a nose rib. With 11 ribs, 4 is the fifth rib and 12 the second nose rib.
  connect(ribList_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    const auto entry = static_cast<std::size_t>(ribList_->itemData(index).toInt());
    if (entry < ribs_.size())
      SelectRib(entry);
    else
      SelectNoseRib(entry - ribs_.size());
  });
  ribList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ribList_, &QComboBox::customContextMenuRequested, this, [this](QPoint at) {
    if (ribs_.empty()) return;
    QMenu menu(this);
    // While a nose rib is picked, selected_ is the rib at the inner end of its bay, and the menu
    // is that rib's.
    FillRibMenu(menu, selected_);
    menu.exec(ribList_->mapToGlobal(at));
  });
  ribRow->addWidget(ribList_);
  ribCaption_ = new QLabel(right);
  ribCaption_->setObjectName(QStringLiteral("ribCaption"));
  ribRow->addWidget(ribCaption_, 1);
  rightLayout->addLayout(ribRow);
  ribView_ = new WingRibView(*this, right);
  rightLayout->addWidget(ribView_, 2);
  foamCaption_ = new QLabel(right);
  foamCaption_->setObjectName(QStringLiteral("foamCaption"));
  foamCaption_->setWordWrap(true);
  rightLayout->addWidget(foamCaption_);
  foamView_ = new FoamView(right);
  rightLayout->addWidget(foamView_, 2);
}

void WingWindow::FillFields() {
  // While this is set, Change and Check return at once. Setting the widgets below sends the same
  // signals as the user's clicks and would otherwise edit the project that is being shown.
  filling_ = true;
  // The refused texts are about to be overwritten by valid values, so their reasons go too; left
  // behind, they would keep Save and Export off with no field to correct.
  problems_.clear();
  // This removes the red background from whichever field had it, but also the red lettering of the
  // message line, which is why that is set again on the next line.
  for (QWidget* w : findChildren<QWidget*>()) w->setStyleSheet(QString());
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  problem_->clear();
  // Every field bound to the project shows the project's value.
  for (const auto& [edit, shown] : shown_) {
    // The table's cells are left out: FillPanelTable below makes them new for this project, and a
    // row may stand for a panel that no longer exists.
    if (panels_->isAncestorOf(edit)) continue;
    edit->setText(shown());
    edit->setModified(false);
  }
  mirror_->setChecked(project_.mirror);
  const WingRibSettings& r = project_.rib;
  for (std::size_t i = 0; i < 4; ++i)
    sparLists_[i]->setCurrentIndex(sparLists_[i]->findText(Q(r.sparSizes[i])));
  aileronPlanking_->setCurrentIndex(r.aileronPlanking);
  frontUpper_->setChecked(r.frontUpper);
  rear_->setChecked(r.rear);
  frontLower_->setChecked(r.frontLower);
  tabs_->setChecked(r.tabs);
  noseRibs_->setCurrentIndex(r.noseRibs);
  for (const auto& [flag, field] : outputChecks_) flag->setChecked(project_.output.*field);
  // The opposite of the handler in BuildOutputFields: the first item is no paper, so the value is
  // moved up by one.
  template_->setCurrentIndex(
      project_.output.templatePaper ? static_cast<int>(*project_.output.templatePaper) + 1 : 0);
  plan_->setCurrentIndex(project_.output.plan ? static_cast<int>(*project_.output.plan) + 1 : 0);
  ShowPlanHalves();
  // Ended before the table is filled, which sets the flag itself and puts back what it found.
  filling_ = false;
  FillPanelTable();
  UpdateCommands();
}

void WingWindow::FillPanelTable() {
  // The former state is restored at the end instead of false, so that a call made during another
  // filling does not end that one early.
  const bool wasFilling = filling_;
  filling_ = true;
  // Both maps are keyed by the widgets. The cells must leave them while they still exist: once
  // setRowCount has removed the rows, asking isAncestorOf about their pointers would touch deleted
  // widgets.
  for (auto it = problems_.begin(); it != problems_.end();)
    it = panels_->isAncestorOf(it->first) ? problems_.erase(it) : std::next(it);
  for (auto it = shown_.begin(); it != shown_.end();)
    it = panels_->isAncestorOf(it->first) ? shown_.erase(it) : std::next(it);
  // Going down to no rows first discards the old cell widgets, so each row is built from nothing
  // and no handler of an earlier panel remains.
  panels_->setRowCount(0);
  panels_->setRowCount(static_cast<int>(project_.panels.size()));
  for (int row = 0; row < panels_->rowCount(); ++row) FillPanelRow(row);
  filling_ = wasFilling;
  UpdateCommands();
}

void WingWindow::FillPanelRow(int row) {
  // The row's index is captured by the handlers instead of a reference to the panel, because
  // project_ is replaced as a whole at each accepted change and a reference would then be stale.
  const auto at = static_cast<std::size_t>(row);
  // Makes one field of the row and binds it. `set` works on a panel alone and names just the last
  // part of the key; the wrapper picks the panel out of the candidate and puts, for row 1,
  // "panel[2]." before a refusal.
  const auto cell = [&](int column, const std::function<std::string(WingPanel&, const QString&)>& set,
                        const std::function<QString(const WingPanel&)>& text) {
    // The field has no parent yet; setCellWidget gives it to the table, which deletes it with its
    // row.
    auto* edit = new QLineEdit(text(project_.panels[at]));
    edit->setFrame(false);
    edit->setObjectName(QStringLiteral("panel%1.%2").arg(row + 1).arg(column));
    BindField(
        edit,
        [set, at](WingProject& p, const QString& typed) {
          const std::string problem = set(p.panels[at], typed);
          return problem.empty() ? problem : "panel[" + std::to_string(at + 1) + "]." + problem;
        },
        [this, at, text] { return at < project_.panels.size() ? text(project_.panels[at]) : QString(); });
    panels_->setCellWidget(row, column, edit);
  };
  const auto length = [](std::int64_t WingPanel::*field, const char* key) {
    // The cell names the panel before the key's last part.
    return [field, key](WingPanel& p, const QString& text) {
      // "panel." has six characters, so "panel.span" is looked up in the table but named "span"
      // here, and the cell's wrapper makes "panel[1].span" of it.
      return ReadMillimetres(p.*field, text, key, std::string_view(key).substr(6));
    };
  };
  const auto mm = [](std::int64_t WingPanel::*field) {
    return [field](const WingPanel& p) { return MmText(p.*field); };
  };
  cell(0, length(&WingPanel::spanCmm, "panel.span"), mm(&WingPanel::spanCmm));
  cell(
      1,
      [](WingPanel& p, const QString& text) {
        // Least and most are the table's, so the cell and the project file accept the same numbers
        // of ribs.
        const Setting& ribs = *SettingOfKey("panel.ribs");
        const Reading<int> count = ReadCount(text.trimmed().toStdString(), ribs.least, ribs.most);
        if (!count) return "ribs: " + count.Refused().Text(WindowLanguage());
        p.ribs = *count;
        return std::string();
      },
      [](const WingPanel& p) { return QString::number(p.ribs); });
  cell(2, length(&WingPanel::tipChordCmm, "panel.tip_chord"), mm(&WingPanel::tipChordCmm));
  cell(3, length(&WingPanel::sweepCmm, "panel.sweep"), mm(&WingPanel::sweepCmm));
  // The angles are read as the project reader reads them: the range is the settings' table's.
  const auto angle = [](double WingPanel::*field, const char* key) {
    return [field, key](WingPanel& p, const QString& text) {
      // One limit is used for the size of the angle. The key is looked up at each reading and has
      // to exist in the settings' table.
      const Reading<Degrees> degrees = ReadDegrees(text.toStdString(), SettingOfKey(key)->mostDegrees);
      if (!degrees) return std::string(key).substr(6) + ": " + degrees.Refused().Text(WindowLanguage());
      p.*field = degrees->value;
      return std::string();
    };
  };
  const auto degrees = [](double WingPanel::*field) {
    return [field](const WingPanel& p) { return DegreesText(p.*field); };
  };
  cell(4, angle(&WingPanel::washout, "panel.washout"), degrees(&WingPanel::washout));
  cell(5, angle(&WingPanel::dihedral, "panel.dihedral"), degrees(&WingPanel::dihedral));
  FillPanelAirfoil(row);
  auto* ribs = new QPushButton;
  ribs->setObjectName(QStringLiteral("panel%1.rib").arg(row + 1));
  ribs->setAutoDefault(false);
  // A panel counts as having its own settings when its copy differs in any way from the project's.
  // Setting it back to the same values makes it common again, with no flag to clear.
  const bool own = !(project_.panels[at].rib == project_.rib);
  ribs->setText(own ? tr("独自...") : tr("共通..."));
  connect(ribs, &QPushButton::clicked, this, [this, row] { Guarded([&] { EditPanelRib(row); }); });
  panels_->setCellWidget(row, 7, ribs);
}

// The tip's airfoil is read when the typing ends or a file is chosen; empty: the root's.
void WingWindow::FillPanelAirfoil(int row) {
  const WingPanel& panel = project_.panels[static_cast<std::size_t>(row)];
  // The cell is a small widget holding the field and its button. Only the inner field carries the
  // name "panel1.6", which PanelEdit finds all the same because findChild looks through all
  // levels.
  auto* airfoilCell = new QWidget;
  auto* airfoilRow = new QHBoxLayout(airfoilCell);
  airfoilRow->setContentsMargins(0, 0, 0, 0);
  airfoilRow->setSpacing(0);
  auto* airfoil = new QLineEdit(panel.airfoil ? Q(AirfoilSource(*panel.airfoil, ProjectPath())) : QString());
  airfoil->setFrame(false);
  airfoil->setObjectName(QStringLiteral("panel%1.6").arg(row + 1));
  airfoil->setPlaceholderText(tr("翼根と同じ"));
  // Works as the root airfoil's setter does, except that an empty text is a value: the panel then
  // has no airfoil of its own. The field's pointer serves as the key under which LoadAirfoil
  // leaves its refusal.
  const Setter setAirfoil = [this, airfoil, row](WingProject& p, const QString& source) {
    WingPanel& panel = p.panels[static_cast<std::size_t>(row)];
    if (source.trimmed().isEmpty()) {
      panel.airfoil.reset();
      return std::string();
    }
    const auto loaded =
        LoadAirfoil(airfoil, source.trimmed(), "panel[" + std::to_string(row + 1) + "].airfoil");
    if (!loaded) return problems_[airfoil];
    panel.airfoil = *loaded;
    return std::string();
  };
  BindField(
      airfoil, setAirfoil,
      [this, row] {
        const auto at = static_cast<std::size_t>(row);
        return at < project_.panels.size() && project_.panels[at].airfoil
                   ? Q(AirfoilSource(*project_.panels[at].airfoil, ProjectPath()))
                   : QString();
      },
      false);
  auto* file = new QToolButton;
  file->setText(QStringLiteral("..."));
  file->setObjectName(QStringLiteral("panel%1.file").arg(row + 1));
  connect(file, &QToolButton::clicked, this, [this, airfoil, setAirfoil] {
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("翼型ファイルを開く"), QFileInfo(path_).path(),
        tr("翼型ファイル (*.dat *.txt);;すべてのファイル (*)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) return;
    // The field is filled for the eye only; the change is made by the call that follows, as
    // setText is not an edit.
    airfoil->setText(chosen);
    Guarded([&] { Change(airfoil, [&](WingProject& p) { return setAirfoil(p, chosen); }); });
  });
  airfoilRow->addWidget(airfoil, 1);
  airfoilRow->addWidget(file);
  panels_->setCellWidget(row, 6, airfoilCell);
}

void WingWindow::EditPanelRib(int row) {
  const auto at = static_cast<std::size_t>(row);
  // The dialog knows nothing of the project. Its check puts the settings into a copy and asks for
  // the whole project's verdict, since settings valid by themselves may not suit this panel's
  // ribs.
  PanelRibDialog dialog(this, row, project_.panels[at].rib, [this, at](const WingRibSettings& rib) {
    WingProject candidate = project_;
    candidate.panels[at].rib = rib;
    return ProjectProblem(candidate);
  });
  if (dialog.exec() != QDialog::Accepted) return;
  // Change examines the project once more, draws it and marks it as unsaved. A refusal would be
  // shown on the table, as there is no single field for it.
  Change(panels_, [&](WingProject& p) {
    p.panels[at].rib = dialog.Settings();
    return std::string();
  });
  // Change fills the table anew only when the number of panels differs, which it does not here,
  // yet the button's text may have to turn from common to own.
  FillPanelTable();
}

// The order is relied on: EditRibOverride picks the plain name at 0, the right half at 1 and the
// left at 2, and the dialog takes the first for the number. Rib 3 gives "3", "R3", "L3", or "3"
// alone without mirror.
QStringList WingWindow::RibOverrideNames(std::size_t index) const {
  const QString number = QString::fromStdString(std::to_string(ribs_[index].number));
  if (!project_.mirror) return {number};
  return {number, QStringLiteral("R") + number, QStringLiteral("L") + number};
}

void WingWindow::FillRibMenu(QMenu& menu, std::size_t index) {
  if (index >= ribs_.size()) return;
  const QString name = Q(RibName(ribs_[index], project_.mirror ? 'R' : '\0'));
  QAction* edit = menu.addAction(tr("リブ %1 独自の設定(&O)...").arg(name));
  edit->setObjectName(QStringLiteral("editRibOverride"));
  connect(edit, &QAction::triggered, this, [this, index] { Guarded([&] { EditRibOverride(index); }); });
  QAction* remove = menu.addAction(tr("リブ %1 独自の設定を削除(&R)").arg(name));
  remove->setObjectName(QStringLiteral("removeRibOverride"));
  const QStringList names = RibOverrideNames(index);
  // An override is the rib's own when it names one rib and that is this one, under any of its
  // names. One that lists several ribs is shared and is not touched by this menu. The names are
  // copied into the test, because it lives on in the menu item's handler.
  const auto own = [names](const RibOverride& o) {
    return o.ribs.size() == 1 && names.contains(Q(o.ribs.front()));
  };
  // With nothing to remove, the item is greyed.
  remove->setEnabled(std::any_of(project_.overrides.begin(), project_.overrides.end(), own));
  connect(remove, &QAction::triggered, this, [this, own] {
    Change(ribList_, [&](WingProject& p) {
      // All overrides that name this rib alone go together, so with separate ones for "R3" and
      // "L3" both are removed.
      std::erase_if(p.overrides, own);
      return std::string();
    });
  });
}

void WingWindow::EditRibOverride(std::size_t index) {
  if (index >= ribs_.size()) return;
  const QStringList names = RibOverrideNames(index);
  // The rib's own override: the one that names it alone, of the right half (the half shown) first.
  std::optional<std::size_t> own;
  // value() gives an empty text for a name the list does not have, as for the sides of a wing
  // without mirror, and such names are passed over. The first match ends the search, so with "R3"
  // and "3" both present the right half's is edited.
  for (const QString& name : {names.value(1), names.value(0), names.value(2)})
    for (std::size_t k = 0; k < project_.overrides.size() && !own && !name.isEmpty(); ++k)
      if (project_.overrides[k].ribs == std::vector<std::string>{name.toStdString()}) own = k;
  // The override to be replaced is handed on by the ribs it names and not by its place in the
  // list. An empty list says that there was none before.
  const std::vector<std::string> replaced = own ? project_.overrides[*own].ribs : std::vector<std::string>{};
  std::map<std::string, std::string> values, panels;
  // The grey values must show what holds without this override, so it is taken out of a copy
  // before the rib's settings are worked out; overrides shared with other ribs stay in and count.
  WingProject without = project_;
  if (own) {
    const RibOverride& ribOverride = project_.overrides[*own];
    for (const std::string& key : ribOverride.keys) values[key] = RibKeyValueText(ribOverride.rib, key);
    without.overrides.erase(without.overrides.begin() + static_cast<std::ptrdiff_t>(*own));
  }
  // The settings come as a list for the half, and ribs are numbered from 1: rib 3 is element 2.
  const WingRibSettings shown = RibSettingsOfHalf(
      without, project_.mirror ? 'R' : '\0')[static_cast<std::size_t>(ribs_[index].number - 1)];
  for (const std::string_view key : RibKeys()) panels[std::string(key)] = RibKeyValueText(shown, key);
  RibOverrideDialog dialog(this, names, own ? Q(replaced.front()) : names.front(), values, panels,
                           [this, replaced](const RibOverride& ribOverride) {
                             WingProject candidate = project_;
                             // The check makes the same replacement as the change below, so what
                             // was accepted in the dialog is what the project gets.
                             PutOverride(candidate, replaced, ribOverride);
                             return ProjectProblem(candidate);
                           });
  if (dialog.exec() != QDialog::Accepted) return;
  // An override accepted with all fields empty has no keys; PutOverride receives it together with
  // the former names.
  Change(ribList_, [&](WingProject& p) {
    PutOverride(p, replaced, dialog.Override());
    return std::string();
  });
}

// The defaults are only the dialog's starting point. Cancelling returns before Change, so a
// project without a cutter is not given one by opening the dialog.
void WingWindow::EditFoamCutter(QWidget* button) {
  // A project without a cutter starts from the table's defaults.
  FoamCutterDialog dialog(this, project_.foam.value_or(FoamSettings{}), [this](const FoamSettings& foam) {
    WingProject candidate = project_;
    candidate.foam = foam;
    return ProjectProblem(candidate);
  });
  if (dialog.exec() != QDialog::Accepted) return;
  Change(button, [&](WingProject& p) {
    p.foam = dialog.Settings();
    return std::string();
  });
}

// The outermost step of what the user sets off: it runs the command and turns what it throws into
// a message. Guards may be nested, as when a field's handler calls Change; the inner one then
// answers the error and the outer sees none.
void WingWindow::Guarded(const std::function<void()>& step) {
  // An error of the engine or of a library ends the step, never the program.
  try {
    step();
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, from which it derives, so that lack of memory gets its own
    // short text.
    Warn(tr("メモリーが足りません。"));
  } catch (const std::exception& e) {
    Warn(tr("処理を続けられませんでした。\n\n%1").arg(QString::fromLocal8Bit(e.what())));
  } catch (...) {
    Warn(tr("処理を続けられませんでした。"));
  }
}

void WingWindow::UpdateCommands() {
  // Nothing is saved or exported while a field shows a value the project does not hold.
  const QString reason = problems_.empty() ? QString() : Q(problems_.begin()->second);
  for (QPushButton* command : {export_, save_}) {
    command->setEnabled(problems_.empty());
    command->setToolTip(reason);
  }
  // These actions belong to the menu and mirror the buttons above. A pointer that is still null is
  // skipped.
  for (QAction* command : {exportAction_, saveAction_, exchangeActions_[0], exchangeActions_[1]})
    if (command != nullptr) {
      command->setEnabled(problems_.empty());
      command->setToolTip(reason);
    }
}

// Both numbers count from 0, while the object names count panels from 1: panel 0, column 2 is
// "panel1.2". The result is null when there is no such field, as for column 7, which is a button.
QLineEdit* WingWindow::PanelEdit(int panel, int column) const {
  return panels_->findChild<QLineEdit*>(QStringLiteral("panel%1.%2").arg(panel + 1).arg(column));
}

QWidget* WingWindow::PlanformWidget() const { return planformView_; }
QWidget* WingWindow::RibWidget() const { return ribView_; }
QString WingWindow::ProblemText() const { return problem_->text(); }

// Shows the halves that are in force and not merely the stored choice, so the list follows the
// mirror until one is made. Without mirror there is nothing to choose and it is greyed.
// setCurrentIndex sends no `activated`, so nothing is written to the project.
void WingWindow::ShowPlanHalves() {
  planHalves_->setCurrentIndex(static_cast<int>(PlanHalvesOf(project_)));
  planHalves_->setEnabled(project_.mirror);
}

// Sets the paper and its list together, past Change: there is no check, no new drawing and no mark
// of unsaved changes.
void WingWindow::SetPlanPaper(std::optional<Paper> paper) {
  project_.output.plan = paper;
  plan_->setCurrentIndex(paper ? static_cast<int>(*paper) + 1 : 0);
}

// Airfoil files are named relative to the project, so a path is needed even before there is a
// file. An unsaved project is treated as "wing.toml" in the current folder.
std::string WingWindow::ProjectPath() const {
  return (path_.isEmpty() ? QDir::current().filePath(QStringLiteral("wing.toml")) : path_).toStdString();
}

// Turns the reader's exception into the form the setters need: the reason under the field in
// problems_, and no airfoil. Other exceptions are not caught here and end in Guarded.
std::optional<WingAirfoil> WingWindow::LoadAirfoil(QWidget* edit, const QString& source,
                                                   const std::string& key) {
  try {
    return LoadWingAirfoil(source.toStdString(), ProjectPath(), ReadBeside, key);
  } catch (const ProjectError& e) {
    problems_[edit] = e.message;
    return std::nullopt;
  }
}

// The one way for edits from the widgets into the project. The change is made on a copy, the copy
// is checked, and only then does it replace project_; a refused value leaves the project and the
// drawings as they were and the field marked. The result tells whether it was taken: false also
// while the fields are being filled or after an exception.
bool WingWindow::Change(QWidget* edit, const std::function<std::string(WingProject&)>& change) {
  if (filling_) return false;
  bool changed = false;
  Guarded([&] {
    WingProject candidate = project_;
    std::string problem = change(candidate);
    // The whole project is checked only if the value itself was readable; a chord valid by itself
    // may still not go with the rest of the wing.
    if (problem.empty()) problem = ProjectProblem(candidate);
    // Called for success too, as that is what removes an earlier mark from the field.
    Mark(edit, problem);
    if (!problem.empty()) return;
    // Compared before the move, which leaves the candidate without its panels.
    const bool panelsChanged = candidate.panels.size() != project_.panels.size();
    project_ = std::move(candidate);
    // The table comes first: its rows, captured indexes and marks must fit the new panels before
    // the rest is shown.
    if (panelsChanged) FillPanelTable();
    Redraw();
    SetModified(true);  // and a new name is the title's at once
    changed = true;
  });
  return changed;
}

// The trial half of Change: the same copy and the same checks, so the mark seen while typing is
// the verdict the value will get, but the project and drawings stay. It does not guard itself;
// BindField's handler does that.
void WingWindow::Check(QWidget* edit, const std::function<std::string(WingProject&)>& change) {
  if (filling_) return;
  WingProject candidate = project_;
  std::string problem = change(candidate);
  if (problem.empty()) problem = ProjectProblem(candidate);
  Mark(edit, problem);
}

// For lists and boxes, what RibSetter is for typed text: the change is applied to a copy of the
// common settings and passed on to the panels through SetProjectRibSettings.
bool WingWindow::ChangeRib(QWidget* edit, const std::function<std::string(WingRibSettings&)>& change) {
  return Change(edit, [&](WingProject& p) {
    WingRibSettings rib = p.rib;
    const std::string problem = change(rib);
    if (problem.empty()) SetProjectRibSettings(p, rib);
    return problem;
  });
}

// Keeps three things in step: the map of refusals, the field's background and the message line,
// and then the commands that depend on them. Both outcomes go through here.
void WingWindow::Mark(QWidget* edit, const std::string& problem) {
  if (problem.empty()) {
    problems_.erase(edit);
    edit->setStyleSheet(QString());
  } else {
    problems_[edit] = problem;
    edit->setStyleSheet(QStringLiteral("background: #ffd0d0"));
  }
  // The field just handled speaks first. If it is now in order but another is still refused, that
  // one's reason is shown, so the line is empty only when nothing is refused.
  problem_->setText(
      problems_.empty() ? QString() : Q(problems_.count(edit) ? problems_[edit] : problems_.begin()->second));
  UpdateCommands();
}

void WingWindow::Redraw() {
  // The ribs come first because nearly all that follows is worked out from them: the board's
  // height, the nose ribs, the plan and the front view.
  ribs_ = WingRibs(project_);
  boardHeightCmm_ = HalfWingBoardHeightCmm(ribs_);
  const char side = project_.mirror ? 'R' : '\0';
  // The designer shows the right half: a left rib's own nose ribs are not among its ribs.
  noses_ = NoseRibs(project_, ribs_);
  std::erase_if(noses_, [&](const NoseRib& nose) { return !nose.StandsIn(side); });
  planform_ = PlanDrawing(project_, ribs_, side);
  frontPicture_ = FrontViewDrawing(project_, ribs_);
  // After an edit that takes ribs away the selection moves to the outermost: with index 10
  // selected and 8 ribs left it becomes 7.
  if (selected_ >= ribs_.size()) selected_ = ribs_.empty() ? 0 : ribs_.size() - 1;
  // A nose rib that no longer exists is let go, and the rib of its bay, still in selected_, is
  // shown instead.
  if (nose_ && nose_->index >= noses_.size()) nose_.reset();
  // Each rib followed by the nose ribs of its bay, a nose rib's entry after the ribs' indexes; the
  // list is filled anew only when the names change.
  std::vector<std::pair<QString, int>> entries;
  // k runs through the nose ribs once along with the ribs, which relies on their being ordered by
  // bay. Three ribs with one nose rib in each bay give the entries 0, 3, 1, 4, 2.
  for (std::size_t i = 0, k = 0; i < ribs_.size(); ++i) {
    entries.emplace_back(Q(RibName(ribs_[i], side)), static_cast<int>(i));
    for (; k < noses_.size() && noses_[k].inner == i; ++k)
      entries.emplace_back(Q(NoseRibName(noses_[k], side)), static_cast<int>(ribs_.size() + k));
  }
  // Names and entries are both compared: the same names can carry other numbers, because a nose
  // rib's entry depends on how many ribs there are. Leaving an unchanged list alone keeps it from
  // being rebuilt at each edit.
  bool named = ribList_->count() == static_cast<int>(entries.size());
  for (int i = 0; named && i < ribList_->count(); ++i)
    named = ribList_->itemText(i) == entries[static_cast<std::size_t>(i)].first &&
            ribList_->itemData(i).toInt() == entries[static_cast<std::size_t>(i)].second;
  if (!named) {
    ribList_->clear();
    for (const auto& [name, entry] : entries) ribList_->addItem(name, entry);
  }
  ShowSelectedEntry();
  // Before the views are told to repaint, since for a nose rib this stores the end that the
  // planform marks.
  DrawSelectedRib();
  planformView_->update();
  frontView_->update();
}

// Both the texts and FrontViewView's places follow the order of DihedralJoints; leaving a joint
// out here would shift the texts against the places.
QStringList WingWindow::GaugeTexts() const {
  QStringList texts;
  const std::vector<DihedralJoint> joints = DihedralJoints(project_);
  for (std::size_t g = 0; g < joints.size(); ++g)
    texts << tr("ゲージ %1: %2°").arg(Q(joints[g].Name(g)), Q(ShortestNumberText(joints[g].degrees)));
  return texts;
}

void WingWindow::ShowSelectedEntry() {
  // The same numbering as in Redraw, nose ribs after the ribs. Setting the index sends no
  // `activated`, so this does not come back to SelectRib.
  const std::size_t entry = nose_ ? ribs_.size() + nose_->index : selected_;
  ribList_->setCurrentIndex(ribList_->findData(static_cast<int>(entry)));
}

void WingWindow::DrawSelectedRib() {
  if (nose_) {
    DrawSelectedNoseRib();
    return;
  }
  // A project without ribs gets an empty rib and an empty picture, so that nothing of the one
  // before stays on the screen.
  rib_ = ribs_.empty() ? OneRib{} : DrawOneRib(OneRibSettingsOf(ribs_[selected_]));
  std::vector<PartWarning> warnings;
  ribPicture_ = ribs_.empty() ? Drawing{}
                              : WingRibPicture(ribs_[selected_], project_.mirror ? 'R' : '\0', rib_,
                                               boardHeightCmm_, &warnings);
  if (!ribs_.empty()) {
    QString caption = RibDescription(selected_);
    if (!rib_.thinWood.empty()) caption += tr("（ノッチ下の木が薄い所があります）");
    const char side = project_.mirror ? 'R' : '\0';
    const int number = ribs_[selected_].number;
    // Overrides shared with other ribs count here too, as do those for the half shown; the caption
    // says that the rib differs from its panel, not that the menu can remove it.
    if (std::any_of(project_.overrides.begin(), project_.overrides.end(),
                    [&](const RibOverride& o) { return OverrideNames(o, number, side); }))
      caption += tr("（独自の設定あり）");
    ribCaption_->setText(caption + LeftOutText(warnings));
  }
  ribView_->update();
  ShowSelectedCore();
}

// Picks the openings left out of the rib and passes over warnings of other kinds. The text starts
// with a newline, ready to follow the caption, and is empty when there is nothing to tell. The
// Japanese sentence is put together first and then translated as a whole, because Translated works
// from the finished line.
QString WingWindow::LeftOutText(const std::vector<PartWarning>& warnings) const {
  // A hole or cut-out the rib is written without is told where it was asked for, as the export
  // tells it.
  QStringList leftOut;
  for (const PartWarning& warning : warnings)
    if (warning.kind == PartWarning::Kind::OpeningLeftOut)
      leftOut << Translated("警告 " + WarningText(warning) + "。");
  return leftOut.isEmpty() ? QString() : QStringLiteral("\n") + leftOut.join(QStringLiteral("\n"));
}

void WingWindow::DrawSelectedNoseRib() {
  const NoseRib& nose = noses_[nose_->index];
  const BuiltNoseRib built = BuildNoseRibOf(nose);
  // Stored with the selection, so that the planform can mark the nose rib as far as it really
  // reaches. It has no value when the nose rib is not built.
  nose_->endMm = built.endMm;
  // The nose ribs stand on the ribs' board, raised as the files raise it for a nose rib with tabs.
  std::int64_t board = boardHeightCmm_;
  // All nose ribs with tabs share one board, so the height depends on the others as well and they
  // are built for it. The list keeps a place for each nose rib, those without tabs staying blank,
  // so that its indexes match noses_; the one already built is used again.
  if (nose.rib.settings.tabs) {
    std::vector<BuiltNoseRib> tabbed(noses_.size());
    for (std::size_t k = 0; k < noses_.size(); ++k)
      if (noses_[k].rib.settings.tabs) tabbed[k] = k == nose_->index ? built : BuildNoseRibOf(noses_[k]);
    // The board can be raised by the nose ribs but not lowered below what the ribs need.
    board = std::max(board, NoseRibsBoardHeightCmm(noses_, tabbed));
  }
  // rib_ describes a full rib, and none is shown now.
  rib_ = OneRib{};
  std::vector<PartWarning> warnings;
  const char side = project_.mirror ? 'R' : '\0';
  ribPicture_ = NoseRibPicture(nose, built, side, board, &warnings);
  const QString name = Q(NoseRibName(nose, side));
  ribCaption_->setText(
      built.endMm ? tr("ノーズリブ %1: 翼弦 %2 mm、位置 %3 mm、%4 mm まで")
                            .arg(name, Q(ChordText(nose.rib.chordCmm)), MmText(nose.rib.stationCmm),
                                 MmText(std::llround(*built.endMm * 100))) +
                        LeftOutText(warnings)
                  : tr("ノーズリブ %1: 終わりが前縁カットより前かリブの外にあり、作られません").arg(name));
  ribView_->update();
  ShowSelectedCore();
}

void WingWindow::ShowSelectedCore() {
  if (ribs_.empty()) {
    foamView_->SetPicture({});
    foamCaption_->clear();
    return;
  }
  // The core belongs to a panel, found through the selected rib. For a picked nose rib that is the
  // inner rib of its bay, so a core is shown then too.
  const std::size_t panel = ribs_[selected_].panel;
  CorePicture picture = CorePictureOf(project_, panel);
  QString caption =
      project_.foam
          ? tr("フォームコア %1: 根元面（青）と翼端面（赤）、左右のタワー（破線）").arg(panel + 1)
          : tr("フォームコア %1: 根元面（青）と翼端面（赤）、タワーは [foam] の表から").arg(panel + 1);
  // A core that cannot be cut is still handed to the view, with the reason under the caption.
  if (!picture.refusal.empty()) caption += QStringLiteral("\n") + Q(picture.refusal);
  foamCaption_->setText(caption);
  // Moved only here, after the refusal has been read from it.
  foamView_->SetPicture(std::move(picture));
}

// One wording for the tooltip on the plan and for the caption. An index past the ribs gives an
// empty text.
QString WingWindow::RibDescription(std::size_t index) const {
  if (index >= ribs_.size()) return QString();
  const WingRib& rib = ribs_[index];
  return tr("リブ %1: 翼弦 %2 mm、位置 %3 mm、ねじり下げ %4°")
      .arg(Q(RibName(rib, project_.mirror ? 'R' : '\0')), Q(ChordText(rib.chordCmm)), MmText(rib.stationCmm),
           QLocale::c().toString(rib.washout, 'f', 2));
}

void WingWindow::SelectRib(std::size_t index) {
  if (index >= ribs_.size()) return;
  selected_ = index;
  // The nose rib is dropped before the list and picture are brought up to date, since both prefer
  // it to selected_.
  nose_.reset();
  ShowSelectedEntry();
  // The drawing asks the engine for a rib, which may throw, and this is called straight from mouse
  // and list handlers.
  Guarded([&] { DrawSelectedRib(); });
  planformView_->update();
}

void WingWindow::SelectNoseRib(std::size_t index) {
  if (index >= noses_.size()) return;
  // The inner rib of the bay is selected along with the nose rib. The list's menu and the foam
  // core go by it, and it is what remains when the nose rib disappears.
  selected_ = noses_[index].inner;
  nose_ = PickedNoseRib{index, std::nullopt};
  ShowSelectedEntry();
  Guarded([&] { DrawSelectedRib(); });
  planformView_->update();
}

void WingWindow::Warn(const QString& text) {
  QMessageBox box(QMessageBox::Critical, tr("警告"), text, QMessageBox::Ok, this);
  // The message can contain a path or a library's text, which must not be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool WingWindow::OpenProject(const QString& path) {
  std::string reason;
  const std::optional<std::string> bytes = ReadBeside(path.toStdString(), reason);
  // Up to the assignment below, a failure leaves the present project, its path and its fields
  // untouched. Unsaved changes are not asked about here; the commands that call this have done so.
  if (!bytes) {
    Warn(tr("翼のプロジェクトを開けません。\n\n%1").arg(Q(reason)));
    return false;
  }
  try {
    project_ = ReadProjectToml(*bytes, path.toStdString(), ReadBeside);
  } catch (const ProjectError& e) {
    Warn(tr("翼のプロジェクトを開けません。\n\n%1").arg(Q(e.message)));
    return false;
  }
  // Set before FillFields, because the airfoil fields name their files relative to this path.
  path_ = path;
  saved_ = true;
  shownFile_ = QFileInfo(path).fileName();
  selected_ = 0;
  nose_.reset();
  FillFields();
  Redraw();
  // After the fields are filled, so the project just read becomes the state to which closing
  // without saving returns.
  KeepAsSaved();
  RememberProject(path);
  FillRecentMenu();
  return true;
}

bool WingWindow::ImportXflr5(const QString& path, QString foilsFolder) {
  std::string reason;
  const std::optional<std::string> bytes = ReadBeside(path.toStdString(), reason);
  if (!bytes) {
    Warn(tr("XFLR5 のファイルを読めません。\n\n%1").arg(Q(reason)));
    return false;
  }
  Xflr5Wing wing;
  // Foils that are not found may be elsewhere: the user may name the folder they are in, as
  // often as it takes.
  for (;;) {
    // The bytes are read once, and each round parses them again with the folder named last. The
    // loop ends with a wing, with a cancelled question or with another error.
    try {
      Xflr5Options options;
      options.foilsFolder = foilsFolder.toStdString();
      wing = ReadXflr5(*bytes, path.toStdString(), ReadBeside, options);
      break;
    } catch (const MissingFoilsError& e) {
      // The folder dialog begins where the file is, or, after a first attempt, at the folder that
      // did not help.
      foilsFolder =
          AskFoilsFolder(Q(e.message), foilsFolder.isEmpty() ? QFileInfo(path).path() : foilsFolder);
      // An empty folder means the user gave up, in the box or in the folder dialog; the present
      // project stays.
      if (foilsFolder.isEmpty()) return false;
    } catch (const ProjectError& e) {
      Warn(tr("XFLR5 のファイルを読めません。\n\n%1").arg(Q(e.message)));
      return false;
    }
  }
  // Reached only with a complete wing, so the window's project is replaced in one step.
  TakeImported(std::move(wing.project), path, tr("XFLR5 読み込み"), wing.warnings);
  return true;
}

// Shows why the reading failed and offers a folder as the way on. Both ways out without a choice,
// cancelling the box or the folder dialog, give an empty text, which the caller takes as the end.
QString WingWindow::AskFoilsFolder(const QString& refusal, const QString& from) {
  QMessageBox box(QMessageBox::Critical, tr("警告"), tr("XFLR5 のファイルを読めません。\n\n%1").arg(refusal),
                  QMessageBox::Cancel, this);
  box.setObjectName(QStringLiteral("missingFoils"));
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(
      tr("翼型のファイル（名前.dat）があるフォルダーを選ぶと、そこも探して読み込み直します。"));
  QPushButton* choose = box.addButton(tr("フォルダーを選ぶ(&F)..."), QMessageBox::AcceptRole);
  choose->setObjectName(QStringLiteral("chooseFoilsFolder"));
  box.button(QMessageBox::Cancel)->setText(tr("キャンセル"));
  box.setDefaultButton(choose);
  box.exec();
  // The clicked button is compared and not exec()'s number, since the choosing button was added by
  // hand.
  if (box.clickedButton() != choose) return {};
  return QFileDialog::getExistingDirectory(this, tr("翼型のフォルダーを選ぶ"), from,
                                           QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

// The same course as the XFLR5 import without the question for a folder: each error ends it with a
// message and leaves the present project.
bool WingWindow::ImportAvl(const QString& path) {
  std::string reason;
  const std::optional<std::string> bytes = ReadBeside(path.toStdString(), reason);
  if (!bytes) {
    Warn(tr("AVL のファイルを読めません。\n\n%1").arg(Q(reason)));
    return false;
  }
  AvlWing wing;
  try {
    wing = ReadAvl(*bytes, path.toStdString(), ReadBeside);
  } catch (const ProjectError& e) {
    Warn(tr("AVL のファイルを読めません。\n\n%1").arg(Q(e.message)));
    return false;
  }
  TakeImported(std::move(wing.project), path, tr("AVL 読み込み"), wing.warnings);
  return true;
}

void WingWindow::TakeImported(WingProject project, const QString& path, const QString& title,
                              const std::vector<std::string>& warnings) {
  project_ = std::move(project);
  // Saved beside the file read, under its name, once the user saves.
  const QFileInfo read(path);
  // "plane.xml" leads to "plane.toml" in the same folder, and "wing.v2.avl" to "wing.v2.toml", as
  // only the last suffix is dropped. The path is set before the fields, which name the airfoils by
  // it.
  path_ = read.dir().filePath(read.completeBaseName() + QStringLiteral(".toml"));
  // path_ is a proposal so far. This flag makes Save open its dialog there instead of writing to
  // the file, and the title shows the name of the file read.
  saved_ = false;
  shownFile_ = read.fileName();
  selected_ = 0;
  nose_.reset();
  FillFields();
  Redraw();
  SetModified(true);  // nothing of it is in a project file yet
  // The notes of the import come last, so that the wing they speak of is already visible behind
  // the box.
  if (warnings.empty()) return;
  QStringList lines;
  for (const std::string& warning : warnings) lines << Q(warning);
  QMessageBox box(QMessageBox::Information, title, lines.join(u'\n'), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool WingWindow::ExportExchange(const QString& path, bool avl) {
  // Typing not yet taken is taken first; only after that does problems_ say whether the project is
  // the one the fields show.
  CommitTyping();
  if (!problems_.empty()) return false;
  // The file for the aerodynamic tool and the section files it names, put in place together.
  const std::vector<FileBytes> files =
      avl ? AvlFiles(project_, path.toStdString()) : Xflr5Files(project_, path.toStdString());
  FileCalls calls;
  QStringList written;
  for (const CommittedFile& file : ReplaceFilesWith(calls, files)) {
    // The first file that could not be written ends the report, with those already reported as
    // written listed in the same message, so the user knows what lies in the folder.
    if (!file.result.Written()) {
      Warn(tr("出力できません。\n\n%1\n%2")
               .arg(QDir::toNativeSeparators(Q(file.path)), Q(file.result.reason)) +
           (written.isEmpty() ? QString() : tr("\n\n出力したファイル:\n") + written.join(u'\n')));
      return false;
    }
    written << QDir::toNativeSeparators(Q(file.path));
    // Such a file is written and counts as success; the warning only says that the folder's entry
    // may not have reached the disk.
    if (file.result.outcome == ReplaceResult::Outcome::NotFlushed)
      Warn(tr("%1 個のファイルを出力しましたが，フォルダーの内容をディスクに確定できませんでした。\n%2\n%3")
               .arg(1)
               .arg(QDir::toNativeSeparators(Q(FolderAndName(file.path).first)), Q(file.result.reason)));
  }
  QMessageBox box(
      QMessageBox::Information, windowTitle(),
      tr("%1 個のファイルを出力しました。").arg(written.size()) + QStringLiteral("\n") + written.join(u'\n'),
      QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("exchangeWritten"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return true;
}

bool WingWindow::SaveProject(const QString& path) {
  // Replacing the file the project came from is what Save means; any other is asked about first.
  const bool itsOwn = saved_ && QFileInfo(path).absoluteFilePath() == QFileInfo(path_).absoluteFilePath();
  // itsOwn needs a project that has a file, and compares absolute paths. After an import path_ is
  // only a proposal, so a file of that name belongs to something else and is asked about.
  if (!itsOwn && QFileInfo::exists(path)) {
    QMessageBox ask(QMessageBox::Question, windowTitle(),
                    tr("%1 はすでにあります。置き換えますか？").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, this);
    // Enter alone leaves the existing file as it is.
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return false;
  }
  FileCalls calls;
  // The text is made for the new path, since the airfoils are named relative to the project's
  // folder. path_ changes only after the write has succeeded, so a failed save leaves the project
  // tied to its old file.
  const ReplaceResult result =
      ReplaceFileWith(calls, path.toStdString(), ProjectToml(project_, path.toStdString()));
  if (!result.Written()) {
    Warn(tr("保存できません。\n\n%1\n%2").arg(QDir::toNativeSeparators(path), Q(result.reason)));
    return false;
  }
  path_ = path;
  saved_ = true;
  shownFile_ = QFileInfo(path).fileName();
  // The airfoils are named from the file's folder now.
  FillFields();
  // The snapshot follows the write, so the title loses its mark only when the file is there.
  KeepAsSaved();
  RememberProject(path);
  FillRecentMenu();
  return true;
}

// Takes the snapshot that closeEvent goes back to. An empty savedPath_ stands for a project
// without a file, and closeEvent derives saved_ from it again, so no third value is kept.
void WingWindow::KeepAsSaved() {
  savedProject_ = project_;
  savedPath_ = saved_ ? path_ : QString();
  SetModified(false);
}

void WingWindow::SetModified(bool modified) {
  // Qt shows its marker by this flag, which is also the one record of unsaved changes that
  // MayLetGo and closeEvent ask. The title is written even if the flag stays as it was, because
  // the edit may have been to the name.
  setWindowModified(modified);
  ShowTitle();
}

// "Trainer 1400 — trainer.toml[*]": the project's name and its file, Qt's marker for unsaved changes.
void WingWindow::ShowTitle() {
  // A project without a name shows the window's purpose instead, and one without a file is called
  // untitled.
  const QString name = project_.name.empty() ? tr("翼全体の設計") : Q(project_.name);
  const QString file = shownFile_.isEmpty() ? tr("無題") : shownFile_;
  setWindowTitle(name + QStringLiteral(" — ") + file + QStringLiteral("[*]"));
}

// True means that the caller may replace or close the project: nothing was changed, it has been
// saved, or the user gives the changes up. It does not drop the changes itself; the caller does
// that by what comes next.
bool WingWindow::MayLetGo() {
  if (!isWindowModified()) return true;
  const QString name =
      project_.name.empty() ? (shownFile_.isEmpty() ? tr("無題") : shownFile_) : Q(project_.name);
  QMessageBox box(QMessageBox::Warning, tr("翼全体の設計"), tr("「%1」の変更を保存しますか？").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setObjectName(QStringLiteral("unsavedChanges"));
  box.setInformativeText(tr("保存しないと、変更は失われます。"));
  box.setTextFormat(Qt::PlainText);
  // In the window's language, whatever the desktop's: Qt's own buttons would speak the latter.
  box.button(QMessageBox::Save)->setText(tr("保存(&S)"));
  box.button(QMessageBox::Discard)->setText(tr("破棄(&D)"));
  box.button(QMessageBox::Cancel)->setText(tr("キャンセル"));
  box.setDefaultButton(QMessageBox::Save);
  // Escape and the box's close button count as Cancel, so that dismissing the question loses
  // nothing.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      // A save that does not happen, because a field is refused, the dialog is cancelled or the
      // file cannot be written, is false here and so stops the closing or opening as well.
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void WingWindow::closeEvent(QCloseEvent* event) {
  if (!MayLetGo()) {
    event->ignore();
    return;
  }
  // The window is only hidden: shown again, it holds the project as last saved.
  if (isWindowModified()) {
    // Still modified after MayLetGo means the changes were discarded, for saving clears the flag.
    // Path, file name and selection go back together with the project, or Save could later write
    // it to the wrong file.
    project_ = savedProject_;
    path_ = savedPath_;
    saved_ = !savedPath_.isEmpty();
    shownFile_ = saved_ ? QFileInfo(path_).fileName() : QString();
    selected_ = 0;
    nose_.reset();
    // An exception must not leave an event handler, and the closing goes on even if the drawing
    // fails.
    Guarded([this] {
      FillFields();
      Redraw();
    });
    SetModified(false);
  }
  event->accept();
}

void WingWindow::Open() {
  // The question comes before the file dialog, so that a user who cancels it has not chosen a file
  // for nothing. The imports do the same.
  if (!MayLetGo()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("翼のプロジェクトを開く"),
                                                    QFileInfo(path_).path(), tr("翼のプロジェクト (*.toml)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) OpenProject(path);
}

void WingWindow::Import() {
  if (!MayLetGo()) return;
  const QString path =
      QFileDialog::getOpenFileName(this, tr("XFLR5 の機体を読み込む"), QFileInfo(path_).path(),
                                   tr("XFLR5 の XML (*.xml)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) ImportXflr5(path);
}

void WingWindow::ImportAvlFile() {
  if (!MayLetGo()) return;
  const QString path = QFileDialog::getOpenFileName(this, tr("AVL の形状ファイルを読み込む"),
                                                    QFileInfo(path_).path(), tr("AVL の形状ファイル (*.avl)"),
                                                    nullptr, QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) ImportAvl(path);
}

void WingWindow::ExportExchangeFile(bool avl) {
  // Done before the dialog opens, so that a refused value is shown at once and not after a file
  // has been chosen.
  CommitTyping();
  if (!problems_.empty()) return;
  const QString suffix = avl ? QStringLiteral(".avl") : QStringLiteral(".xml");
  // An imported or saved project gives its own name to the export, "plane.toml" becoming
  // "plane.avl"; without a path the name is "wing".
  const QString proposed = QFileInfo(path_.isEmpty() ? QStringLiteral("wing") : path_).completeBaseName();
  QString path =
      QFileDialog::getSaveFileName(this, avl ? tr("AVL の形状ファイルを出力") : tr("XFLR5 の翼を出力"),
                                   QFileInfo(path_).dir().filePath(proposed + suffix),
                                   avl ? tr("AVL の形状ファイル (*.avl)") : tr("XFLR5 の XML (*.xml)"),
                                   nullptr, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  if (!path.endsWith(suffix)) path += suffix;
  ExportExchange(path, avl);
}

// Sending the field's own signal runs BindField's handler at once, so when this returns the value
// is in the project or its refusal in problems_. The callers test problems_ right afterwards. A
// field that was not typed in is left alone.
void WingWindow::CommitTyping() {
  // A value typed but not yet taken (the command's shortcut leaves the focus where it was).
  if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()); edit && edit->isModified())
    emit edit->editingFinished();
}

bool WingWindow::Save() {
  CommitTyping();
  if (!problems_.empty()) return false;
  QString path = path_;
  // A project with a file is written back to it without a dialog. One without gets the dialog,
  // opened at the proposal of an import or at "wing.toml" in the current folder.
  if (!saved_) {
    // SaveProject asks before it replaces a file; the dialog need not ask too.
    path = QFileDialog::getSaveFileName(
        this, tr("翼のプロジェクトを保存"),
        path_.isEmpty() ? QDir::current().filePath(QStringLiteral("wing.toml")) : path_,
        tr("翼のプロジェクト (*.toml)"), nullptr,
        QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return false;
    // Added before SaveProject looks whether the file exists, so its question is about the name
    // that will be written.
    if (!path.endsWith(QStringLiteral(".toml"))) path += QStringLiteral(".toml");
  }
  return SaveProject(path);
}

void WingWindow::OpenRecent(const QString& path) {
  // The file is looked for before the question about unsaved changes, which would be pointless
  // when there is nothing to open.
  if (!QFileInfo(path).isFile()) {
    // The entry is removed and the menu filled again first, so that the list is already right when
    // the box says so.
    ForgetProject(path);
    FillRecentMenu();
    QMessageBox box(
        QMessageBox::Information, tr("最近使ったプロジェクト"),
        tr("翼のプロジェクトが見つかりません。\n%1\n\n最近使ったプロジェクトの一覧から外しました。")
            .arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("recentProjectMissing"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return;
  }
  if (MayLetGo()) OpenProject(path);
}

void WingWindow::BuildMenu() {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(tr("ファイル(&F)"));
  file->setObjectName(QStringLiteral("fileMenu"));
  file->addAction(tr("開く(&O)..."), QKeySequence::Open, this, [this] { Guarded([this] { Open(); }); });
  recentMenu_ = file->addMenu(tr("最近使ったプロジェクト(&R)"));
  recentMenu_->setObjectName(QStringLiteral("recentProjects"));
  // Another window of the program may have opened a project since.
  connect(recentMenu_, &QMenu::aboutToShow, this, &WingWindow::FillRecentMenu);
  // Saving and exporting are kept as members for UpdateCommands, which greys them with the
  // buttons. Each action has its own guard, as the buttons have.
  saveAction_ =
      file->addAction(tr("保存(&S)"), QKeySequence::Save, this, [this] { Guarded([this] { Save(); }); });
  file->addSeparator();
  file->addAction(tr("XFLR5 読み込み(&I)..."), this, [this] { Guarded([this] { Import(); }); });
  file->addAction(tr("AVL 読み込み(&A)..."), this, [this] { Guarded([this] { ImportAvlFile(); }); });
  exportAction_ = file->addAction(tr("出力(&E)..."), this, [this] { Guarded([this] { Export(); }); });
  // The wing for the aerodynamic tools: refused, as Export is, while a field is refused.
  exchangeActions_ = {
      file->addAction(tr("AVL 出力(&V)..."), this, [this] { Guarded([this] { ExportExchangeFile(true); }); }),
      file->addAction(tr("XFLR5 出力(&X)..."), this,
                      [this] { Guarded([this] { ExportExchangeFile(false); }); })};
  exchangeActions_[0]->setObjectName(QStringLiteral("exportAvl"));
  exchangeActions_[1]->setObjectName(QStringLiteral("exportXflr5"));
  file->addSeparator();
  // Goes through closeEvent like the window's own close button, and so asks about unsaved changes.
  file->addAction(tr("閉じる(&C)"), QKeySequence::Close, this, &QWidget::close);
  // The cast relies on BuildProjectFields having given the window a QVBoxLayout before; the bar
  // then stands above the commands.
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
  FillRecentMenu();
  UpdateCommands();
}

void WingWindow::FillRecentMenu() {
  // Let go later: the menu is filled anew from the handler of one of its own items.
  for (QAction* action : recentMenu_->actions()) {
    // Taken out of the menu at once but deleted when control is back in the event loop: the action
    // may be the one whose handler is running.
    recentMenu_->removeAction(action);
    action->deleteLater();
  }
  const QStringList paths = RecentProjects();
  for (qsizetype i = 0; i < paths.size(); ++i) {
    QString shown = QDir::toNativeSeparators(paths[i]);
    // A single "&" in a menu text marks the next letter as the key to press; doubled, it is shown
    // as it stands in the folder's name.
    shown.replace(u'&', QStringLiteral("&&"));
    // The number is the item's key and is filled in before the path, so a "%" in the path cannot
    // be taken for a place still to fill.
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    action->setData(paths[i]);
    // The path is copied into the handler, which must not depend on the action or the list:
    // OpenRecent fills this menu anew while the handler runs.
    connect(action, &QAction::triggered, this,
            [this, path = paths[i]] { Guarded([&] { OpenRecent(path); }); });
  }
  // An empty menu would look broken, so a greyed item says that there are none.
  if (paths.isEmpty()) recentMenu_->addAction(tr("（なし）"))->setEnabled(false);
}

void WingWindow::Export() {
  CommitTyping();
  if (!problems_.empty()) return;
  const QString proposed = QFileInfo(path_.isEmpty() ? QStringLiteral("wing") : path_).completeBaseName();
  QString base = QFileDialog::getSaveFileName(
      this, tr("出力するファイルのベース名"), QFileInfo(path_).dir().filePath(proposed),
      QStringLiteral("(*.svg)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (base.isEmpty()) return;
  // The export adds its own endings to a base name, so ".svg", four characters, is taken off:
  // "trainer.svg" gives the base "trainer".
  if (base.endsWith(QStringLiteral(".svg"))) base.chop(4);
  ExportWing(base);
}

void WingWindow::ExportWing(const QString& base) {
  // What the export works from, taken once: edits made meanwhile cannot reach it.
  const WingProject project = project_;
  // The project's stored outputs are the starting point; language and foam cores are added, as
  // they are chosen in the window and not kept in the project.
  WingFileOptions options = WingFileOptionsOf(project.output);
  options.language = WindowLanguage();
  options.foamGcode = foamGcode_->isChecked();
  // The foam templates are drawn on the paper chosen for the rib templates, or on A4 when none is
  // chosen.
  if (foamTemplates_->isChecked()) options.foamTemplates = project.output.templatePaper.value_or(Paper::A4);
  const std::string baseName = base.toStdString();
  WingExportResult result;
  // The job is given references to locals of this function, which stay valid because the call
  // returns only when the job is over. The result is read after that. The window being hidden is
  // what tells the job to stop.
  const bool finished = RunWithProgress(
      *this, tr("翼のリブとファイルを作っています…"), windowTitle(), longJobDialogDelayMs,
      [this] { return !isVisible(); },
      // The job touches nothing of the window's: only its copies and what it hands back.
      [&project, &options, &baseName, &result](JobProgress& progress) {
        FileCalls calls;
        result = WriteWingExport(project, baseName, options, progress, calls);
      });
  if (!isVisible()) return;  // closed while the files were made: nothing more to tell
  TellExport(result, finished);
}

// The outcomes are taken from the worst down, each returning: an error or refusal, then
// cancellation, then the note of what was written. Warnings of a finished export are gathered in
// that one note, while trouble with the disk gets boxes of its own.
void WingWindow::TellExport(const WingExportResult& result, bool finished) {
  const WingFiles& files = result.files;
  if (!result.error.empty()) {
    Warn(tr("出力できません。\n\n%1").arg(Q(result.error)));
    return;
  }
  if (!files.refusal.empty()) {
    Warn(tr("出力できません。\n\n%1").arg(Q(files.refusal)));
    return;
  }
  // Either sign of cancellation is enough, that of the progress dialog or that of the files' own
  // result.
  if (!finished || files.cancelled) {
    // Files already in place stay: the note says which they are.
    QMessageBox::information(this, windowTitle(),
                             result.written.empty() ? tr("中止しました。ファイルは出力していません。")
                                                    : tr("中止しましたが，次のファイルは出力しました:") +
                                                          WrittenList(result.written));
    return;
  }
  // The count is followed by the first path and an ellipsis only, as a wing can give far more
  // files than a box can show.
  QString note = tr("%1 個のファイルを出力しました。").arg(result.written.size());
  if (!result.written.empty())
    note += QStringLiteral("\n") + QDir::toNativeSeparators(Q(result.written.front())) + QStringLiteral(" …");
  // The parts are told apart from the ribs only where a rib lies in more than one.
  if (files.sheets && files.sheets->parts != files.sheets->ribs)
    note += tr("\nリブ %1 枚の部品 %2 個をシート %3 枚に配置しました。")
                .arg(files.sheets->ribs)
                .arg(files.sheets->parts)
                .arg(files.sheets->sheets);
  else if (files.sheets)
    note +=
        tr("\nリブ %1 枚をシート %2 枚に配置しました。").arg(files.sheets->ribs).arg(files.sheets->sheets);
  // These warnings are shown as they come. The parts' notes further down go through Translated,
  // with the file's name kept outside the text so that it is not part of what is translated.
  for (const std::string& warning : files.warnings) note += QStringLiteral("\n") + Q(warning);
  for (const std::string& rib : files.unlabelled)
    note += QStringLiteral("\n") + QDir::toNativeSeparators(Q(rib + ".svg: ")) +
            tr("リブが薄いため番号を付けませんでした。");
  // The parts' warnings, as the command line gives them: cut in two, thin wood, weight saved.
  for (const PartsNote& parts : files.partsNotes)
    if (const std::string text = PartsNoteText(parts); !text.empty())
      note += QStringLiteral("\n") + QDir::toNativeSeparators(Q(parts.file)) + Translated(text);
  // Files of an earlier export that were taken away are listed in full, since the user did not ask
  // for each of them to go.
  if (!result.removed.empty()) {
    note += QStringLiteral("\n") + Translated(kStaleRemovedNote);
    for (const std::string& path : result.removed)
      note += QStringLiteral("\n") + QDir::toNativeSeparators(Q(path));
  }
  // A folder that could not be flushed is told once, however many files went into it.
  for (const UnflushedFolder& u : result.notFlushed)
    Warn(tr("%1 個のファイルを出力しましたが，フォルダーの内容をディスクに確定できませんでした。\n%2\n%3")
             .arg(u.files)
             .arg(QDir::toNativeSeparators(Q(u.folder)), Q(u.reason)));
  if (!result.notRemoved.empty()) {
    std::string text;
    // Joined with newlines and without one at the start, because Translated works line by line.
    for (const std::string& problem : result.notRemoved) text += (text.empty() ? "" : "\n") + problem;
    Warn(Translated(text));
  }
  // Comes after the note is complete, so the message about the failure also carries all warnings.
  // It names both sets of files, for a design cut from a mixture of them would not fit together.
  if (!result.failure.empty()) {
    // The set is split: which files are the new design's and which are as they were.
    Warn(note + tr("\n\n書き込めないファイルがあります。\n%1").arg(Q(result.failure)) +
         tr("\n\n新しい設計のファイル:") + WrittenList(result.written) + tr("\n\n以前のままのファイル:") +
         WrittenList(result.unchanged));
    return;
  }
  QMessageBox box(QMessageBox::Information, windowTitle(), note, QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace ribnest
