// The "出力形式" dialog and the settings it keeps with QSettings.
#include "gui/output_formats_dialog.h"
#include "gui/settings.h"
#include "gui/translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ribnest {
namespace {

// The Load and Save functions below share these keys. Changing a key's text cuts off the value
// already kept under the old one, and loading then gives the default. Keys ending in Cmm hold
// whole hundredths of a millimetre.
const QString kDxfKey = QStringLiteral("outputFormats/dxf");
const QString kSvgMmKey = QStringLiteral("outputFormats/svgMm");
const QString kLabelsKey = QStringLiteral("outputFormats/labels");
const QString kStrokeKey = QStringLiteral("outputFormats/strokeCmm");
const QString kPartsKey = QStringLiteral("outputFormats/parts");
const QString kInsetPlankingKey = QStringLiteral("outputFormats/insetPlanking");
const QString kHolesKey = QStringLiteral("outputFormats/holes");
const QString kHoleWebKey = QStringLiteral("outputFormats/holeWebCmm");
const QString kKerfKey = QStringLiteral("outputFormats/kerfCmm");

// A field that shows millimetres for a value counted in hundredths: 105 appears as 1.05 mm. The
// range is set before the value because a spin box clamps what it is given to the range it has at
// that moment.
QDoubleSpinBox* MillimetreField(const char* name, std::int64_t leastCmm, std::int64_t mostCmm,
                                std::int64_t valueCmm, QWidget* parent) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(QString::fromUtf8(name));
  field->setDecimals(2);
  field->setRange(leastCmm / 100.0, mostCmm / 100.0);
  field->setSingleStep(0.05);
  field->setSuffix(QStringLiteral(" mm"));
  field->setValue(valueCmm / 100.0);
  return field;
}

// A length kept in the settings, in hundredths; the default where the file holds anything else.
std::int64_t KeptCmm(const QSettings& settings, const QString& key, std::int64_t fallback, std::int64_t least,
                     std::int64_t most) {
  bool isNumber = false;
  // A missing key yields the fallback, which converts and so counts as a number; text that is no
  // number clears isNumber.
  const qlonglong value = settings.value(key, static_cast<qlonglong>(fallback)).toLongLong(&isNumber);
  // A number outside the range gives the fallback and is not moved to the nearer limit.
  return isNumber && value >= least && value <= most ? value : fallback;
}
const QString kSheetsKey = QStringLiteral("panelOutputs/sheets");
const QString kSheetSizeKey = QStringLiteral("panelOutputs/sheetSize");
const QString kGapKey = QStringLiteral("panelOutputs/gapCmm");
const QString kPrintKey = QStringLiteral("panelOutputs/print");
const QString kPaperKey = QStringLiteral("panelOutputs/paper");
const QString kSheetingKey = QStringLiteral("sheeting/thicknessCmm");
const QString kSheetEndKey = QStringLiteral("sheeting/end");

// Where the front sheets usually end: a third of the chord, or at a spar placed by share or distance.
const char* const kSheetEndPresets[] = {"1/3", "25%", "30%"};

// The sheets balsa is sold in: 80 x 600 and 100 x 600 mm in Japan, 100 x 915 mm (36 in) elsewhere.
const char* const kSheetPresets[] = {"80 x 600", "100 x 600", "100 x 915"};
// The paper box is filled in this order, and its index is used directly as an index into this
// array: 0 is A4, 1 Letter, 2 A3. A paper added here also needs a case in PaperTitle.
const Paper kPapers[] = {Paper::A4, Paper::Letter, Paper::A3};

QString PaperTitle(Paper paper) {
  switch (paper) {
    case Paper::A4:
      return QStringLiteral("A4");
    case Paper::Letter:
      return QStringLiteral("Letter");
    case Paper::A3:
      return QStringLiteral("A3");
  }
  return QStringLiteral("A4");
}

}  // namespace

// Turns the dialog's state into what an export is to write. A sheet size or paper whose box is off
// is not passed on, though it stays in PanelChoices. The gap is passed on in either case, since
// sheets and template both use it.
PanelOutputs PanelChoices::Outputs() const {
  PanelOutputs outputs;
  if (sheets) outputs.sheet = sheet;
  outputs.gapCmm = gapCmm;
  if (print) outputs.printPaper = paper;
  return outputs;
}

// The three arguments are copied into members as well as shown in the fields: Formats(), Panel()
// and SheetingChoice() start from those copies and overwrite what the fields hold. The widget
// pointers have no initial values, so each must be created before anything reads it.
OutputFormatsDialog::OutputFormatsDialog(const OutputFormats& formats, const PanelChoices& panel,
                                         QWidget* parent, const Sheeting& sheeting)
    : QDialog(parent), formats_(formats), panel_(panel), sheeting_(sheeting) {
  setWindowTitle(tr("出力形式"));
  setObjectName(QStringLiteral("outputFormatsDialog"));

  auto* note = new QLabel(tr("「SVGファイル出力」で、各リブのSVGファイルと同じ名前で\n"
                             "次のファイルも出力します。"),
                          this);
  dxf_ = new QCheckBox(tr("DXFファイル (.dxf)"), this);
  dxf_->setObjectName(QStringLiteral("dxfCheck"));
  svgMm_ = new QCheckBox(tr("実寸SVGファイル (.mm.svg)"), this);
  svgMm_->setObjectName(QStringLiteral("svgMmCheck"));
  labels_ = new QCheckBox(tr("リブ番号を入れる"), this);
  labels_->setObjectName(QStringLiteral("labelsCheck"));
  stroke_ = new QDoubleSpinBox(this);
  stroke_->setObjectName(QStringLiteral("strokeField"));
  stroke_->setDecimals(2);
  stroke_->setRange(kMinStrokeCmm / 100.0, kMaxStrokeCmm / 100.0);
  stroke_->setSingleStep(0.01);
  stroke_->setSuffix(QStringLiteral(" mm"));

  dxf_->setChecked(formats.dxf);
  svgMm_->setChecked(formats.svgMm);
  labels_->setChecked(formats.labels);
  stroke_->setValue(formats.strokeCmm / 100.0);

  auto* fields = new QFormLayout;
  fields->addRow(dxf_);
  fields->addRow(svgMm_);
  fields->addRow(labels_);
  fields->addRow(tr("実寸SVGの線の太さ:"), stroke_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // QDialog::accept is virtual, so this connection reaches the override below and its checks.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(fields);
  layout->addSpacing(8);
  // PartFields, PanelFields and SheetingFields create their widgets as well as arranging them.
  // They have to run before the connections and EnableDependents() at the end, which use those
  // widgets.
  layout->addLayout(PartFields(formats));
  layout->addSpacing(8);
  layout->addWidget(new QLabel(tr("全リブをまとめて、次のファイルも出力します。"), this));
  layout->addLayout(PanelFields(panel));
  layout->addSpacing(8);
  layout->addWidget(new QLabel(tr("プランク（シート）は、リブの図と出力の両方に使います。"), this));
  layout->addLayout(SheetingFields(sheeting));
  layout->addWidget(buttons);

  // These are the boxes whose state decides whether another field is enabled. The rib number and
  // planking line boxes are left out because no field depends on them.
  for (QCheckBox* check : {dxf_, svgMm_, sheets_, print_, parts_, holes_})
    connect(check, &QCheckBox::toggled, this, &OutputFormatsDialog::EnableDependents);
  // The boxes were set before the connections existed, so no signal has brought the fields into
  // step yet.
  EnableDependents();
}

// The returned layout has no parent; the constructor's addLayout() takes ownership of it. The
// widgets belong to the dialog from the start. PanelFields and SheetingFields work the same way.
QLayout* OutputFormatsDialog::PartFields(const OutputFormats& formats) {
  const PartSettings& settings = formats.partSettings;
  parts_ = new QCheckBox(tr("部品として出力（閉じた輪郭、開いた切り欠き）"), this);
  parts_->setObjectName(QStringLiteral("partsCheck"));
  parts_->setChecked(formats.parts);
  insetPlanking_ = new QCheckBox(tr("プランクの下はプランクの線で切る"), this);
  insetPlanking_->setObjectName(QStringLiteral("insetPlankingCheck"));
  insetPlanking_->setChecked(settings.insetPlanking);
  holes_ = new QCheckBox(tr("肉抜き穴を開ける"), this);
  holes_->setObjectName(QStringLiteral("holesCheck"));
  holes_->setChecked(settings.holes);
  holeWeb_ = MillimetreField("holeWebField", kMinHoleWebCmm, kMaxHoleWebCmm, settings.holeWebCmm, this);
  // The kerf may be zero, so its lower limit is a plain 0 where the web has a constant of its own.
  kerf_ = MillimetreField("kerfField", 0, kMaxKerfCmm, settings.kerfCmm, this);
  auto* fields = new QFormLayout;
  fields->addRow(parts_);
  fields->addRow(insetPlanking_);
  fields->addRow(holes_);
  fields->addRow(tr("穴の周りの幅:"), holeWeb_);
  fields->addRow(tr("レーザーの切り幅:"), kerf_);
  return fields;
}

QLayout* OutputFormatsDialog::PanelFields(const PanelChoices& panel) {
  sheets_ = new QCheckBox(tr("シートに並べる (-sheet-1.dxf, -sheet-1.svg, ...)"), this);
  sheets_->setObjectName(QStringLiteral("sheetsCheck"));
  sheets_->setChecked(panel.sheets);
  // The usual sizes, or any other typed in as "width x length".
  sheetSize_ = new QComboBox(this);
  sheetSize_->setObjectName(QStringLiteral("sheetSizeField"));
  sheetSize_->setEditable(true);
  // A size typed in and confirmed with Enter stays in the edit field and is not added to the list.
  sheetSize_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* preset : kSheetPresets) sheetSize_->addItem(QString::fromUtf8(preset));
  // On an editable box this sets the edit text even when no entry matches, so a kept size outside
  // the presets is shown too.
  sheetSize_->setCurrentText(QString::fromStdString(SheetSizeText(panel.sheet)));
  gap_ = new QDoubleSpinBox(this);
  gap_->setObjectName(QStringLiteral("gapField"));
  gap_->setDecimals(2);
  gap_->setRange(kMinGapCmm / 100.0, kMaxGapCmm / 100.0);
  gap_->setSingleStep(0.5);
  gap_->setSuffix(QStringLiteral(" mm"));
  gap_->setValue(panel.gapCmm / 100.0);
  print_ = new QCheckBox(tr("1:1の型紙を出力する (-print.pdf)"), this);
  print_->setObjectName(QStringLiteral("printCheck"));
  print_->setChecked(panel.print);
  paper_ = new QComboBox(this);
  paper_->setObjectName(QStringLiteral("paperField"));
  for (const Paper paper : kPapers) paper_->addItem(PaperTitle(paper));
  // The distance from the start of kPapers is the box's index, because the entries were added in
  // that order just above.
  paper_->setCurrentIndex(
      static_cast<int>(std::find(std::begin(kPapers), std::end(kPapers), panel.paper) - kPapers));

  auto* fields = new QFormLayout;
  fields->addRow(sheets_);
  fields->addRow(tr("シートの大きさ (mm):"), sheetSize_);
  fields->addRow(tr("リブの間隔:"), gap_);
  fields->addRow(print_);
  fields->addRow(tr("用紙:"), paper_);
  return fields;
}

QLayout* OutputFormatsDialog::SheetingFields(const Sheeting& sheeting) {
  sheetThickness_ =
      MillimetreField("sheetThicknessField", kMinSheetingCmm, kMaxSheetingCmm, sheeting.thicknessCmm, this);
  // The usual ends, or any other typed in as a share ("28%") or a distance from the nose ("62mm").
  sheetEnd_ = new QComboBox(this);
  sheetEnd_->setObjectName(QStringLiteral("sheetEndField"));
  sheetEnd_->setEditable(true);
  sheetEnd_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* preset : kSheetEndPresets) sheetEnd_->addItem(QString::fromUtf8(preset));
  // Works as for the sheet size: an end that is not among the presets still appears in the edit
  // field.
  sheetEnd_->setCurrentText(QString::fromStdString(SheetEndText(sheeting.end)));
  auto* fields = new QFormLayout;
  fields->addRow(tr("プランクの厚さ:"), sheetThickness_);
  fields->addRow(tr("前縁側プランクの終わり:"), sheetEnd_);
  return fields;
}

// Enables each field only while some chosen output uses it. It changes no value and clears no
// tick, so a greyed field keeps its setting, and the getters still read it.
void OutputFormatsDialog::EnableDependents() {
  // Numbers go into the DXF and true-scale files only; the stroke width is the true-scale SVG's and
  // the sheets' SVG's.
  labels_->setEnabled(dxf_->isChecked() || svgMm_->isChecked());
  stroke_->setEnabled(svgMm_->isChecked() || sheets_->isChecked());
  sheetSize_->setEnabled(sheets_->isChecked());
  // The gap serves both the sheets and the template, so either one keeps it open.
  gap_->setEnabled(sheets_->isChecked() || print_->isChecked());
  paper_->setEnabled(print_->isChecked());
  // Parts shape the DXF, true-scale, sheet and template files.
  parts_->setEnabled(dxf_->isChecked() || svgMm_->isChecked() || sheets_->isChecked() || print_->isChecked());
  // Reads the state set on the line before, so the order matters. With all four file boxes off, a
  // ticked parts box is disabled and counts as off here, which greys the four fields below it.
  const bool parts = parts_->isEnabled() && parts_->isChecked();
  insetPlanking_->setEnabled(parts);
  holes_->setEnabled(parts);
  // The web width needs both the parts box and the holes box.
  holeWeb_->setEnabled(parts && holes_->isChecked());
  kerf_->setEnabled(parts);
}

// Checks the two typed fields before the dialog may close. Each refusal shows its reason, puts the
// focus on the field and returns without calling the base class, which leaves the dialog open with
// everything as entered.
void OutputFormatsDialog::accept() {
  // Refused in the words every front end refuses these values in.
  if (const Reading<Size> sheet = ReadSize(sheetSize_->currentText().toStdString(), kSheetSideRule);
      sheets_->isChecked() && !sheet) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(sheet.Refused().Text(WindowLanguage())));
    sheetSize_->setFocus();
    return;
  }
  // Checked whatever boxes are ticked, unlike the sheet size, because no box switches the planking
  // off. Spaces around the text are dropped here and in SheetingChoice(), so both read the same
  // text.
  if (const Reading<SheetEnd> end = ReadSheetEnd(sheetEnd_->currentText().trimmed().toStdString()); !end) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(end.Refused().Text(WindowLanguage())));
    sheetEnd_->setFocus();
    return;
  }
  // The base class is named explicitly; a plain accept() would call this function again.
  QDialog::accept();
}

// Starts from the planking the dialog was opened with. If the end cannot be read, that earlier end
// stays; after a successful accept() it can be read.
Sheeting OutputFormatsDialog::SheetingChoice() const {
  Sheeting sheeting = sheeting_;
  // Rounded, not cut off, because a product in floating point can fall just short of the whole
  // number: 0.29 * 100 comes out slightly below 29, and a plain cast would give 28. The other
  // lengths are read back the same way.
  sheeting.thicknessCmm = std::llround(sheetThickness_->value() * 100);
  if (const auto end = ReadSheetEnd(sheetEnd_->currentText().trimmed().toStdString())) sheeting.end = *end;
  return sheeting;
}

PanelChoices OutputFormatsDialog::Panel() const {
  PanelChoices panel = panel_;
  panel.sheets = sheets_->isChecked();
  // A size that cannot be read while the sheets are off leaves the last good one.
  if (const auto sheet = ReadSize(sheetSize_->currentText().toStdString(), kSheetSideRule))
    panel.sheet = SheetOf(*sheet);
  panel.gapCmm = static_cast<std::int64_t>(std::llround(gap_->value() * 100));
  panel.print = print_->isChecked();
  // A combo box with no current entry has index -1; max() turns that into 0, so the array is never
  // read before its start and the paper is then A4.
  panel.paper = kPapers[std::max(0, paper_->currentIndex())];
  return panel;
}

// Takes each box as ticked, whether or not it is enabled. Rib numbers ticked while the DXF and
// true-scale files are off are returned as ticked, and so are still there when one of those files
// is chosen again.
OutputFormats OutputFormatsDialog::Formats() const {
  OutputFormats formats = formats_;
  formats.dxf = dxf_->isChecked();
  formats.svgMm = svgMm_->isChecked();
  formats.labels = labels_->isChecked();
  formats.strokeCmm = static_cast<int>(std::lround(stroke_->value() * 100));
  formats.parts = parts_->isChecked();
  formats.partSettings.insetPlanking = insetPlanking_->isChecked();
  formats.partSettings.holes = holes_->isChecked();
  formats.partSettings.holeWebCmm = std::llround(holeWeb_->value() * 100);
  formats.partSettings.kerfCmm = std::llround(kerf_->value() * 100);
  return formats;
}

// Every value has its default at hand, so a first run with no settings gives a complete result
// with all files off.
OutputFormats LoadOutputFormats() {
  const QSettings settings = WindowSettings();
  OutputFormats formats;
  formats.dxf = settings.value(kDxfKey, false).toBool();
  formats.svgMm = settings.value(kSvgMmKey, false).toBool();
  formats.labels = settings.value(kLabelsKey, false).toBool();
  bool isNumber = false;
  const int stroke = settings.value(kStrokeKey, kDefaultStrokeCmm).toInt(&isNumber);
  // A hand-edited file may hold anything; out of range is the default.
  formats.strokeCmm =
      isNumber && stroke >= kMinStrokeCmm && stroke <= kMaxStrokeCmm ? stroke : kDefaultStrokeCmm;
  formats.parts = settings.value(kPartsKey, false).toBool();
  PartSettings& parts = formats.partSettings;
  parts.insetPlanking = settings.value(kInsetPlankingKey, false).toBool();
  parts.holes = settings.value(kHolesKey, false).toBool();
  parts.holeWebCmm = KeptCmm(settings, kHoleWebKey, kDefaultHoleWebCmm, kMinHoleWebCmm, kMaxHoleWebCmm);
  // The fallback and the lower limit are both 0, so a negative kerf and one above the maximum both
  // load as 0.
  parts.kerfCmm = KeptCmm(settings, kKerfKey, 0, 0, kMaxKerfCmm);
  return formats;
}

// Writes the same keys LoadOutputFormats() reads, lengths as whole hundredths, so no rounding
// takes place between runs. A field added to one of the two functions has to be added to the
// other.
void SaveOutputFormats(const OutputFormats& formats) {
  QSettings settings = WindowSettings();
  settings.setValue(kDxfKey, formats.dxf);
  settings.setValue(kSvgMmKey, formats.svgMm);
  settings.setValue(kLabelsKey, formats.labels);
  settings.setValue(kStrokeKey, formats.strokeCmm);
  settings.setValue(kPartsKey, formats.parts);
  settings.setValue(kInsetPlankingKey, formats.partSettings.insetPlanking);
  settings.setValue(kHolesKey, formats.partSettings.holes);
  // std::int64_t is a long on some platforms, for which QVariant may have no unambiguous
  // constructor; qlonglong is a type it takes directly.
  settings.setValue(kHoleWebKey, static_cast<qlonglong>(formats.partSettings.holeWebCmm));
  settings.setValue(kKerfKey, static_cast<qlonglong>(formats.partSettings.kerfCmm));
}

PanelChoices LoadPanelChoices() {
  const QSettings settings = WindowSettings();
  PanelChoices panel;
  panel.sheets = settings.value(kSheetsKey, false).toBool();
  // A size ReadSize() refuses leaves the one PanelChoices starts with, 80 x 600. The size is
  // checked even when the sheets are off, because the dialog shows it all the same.
  if (const auto sheet = ReadSize(settings.value(kSheetSizeKey).toString().toStdString(), kSheetSideRule))
    panel.sheet = SheetOf(*sheet);
  bool isNumber = false;
  const qlonglong gap = settings.value(kGapKey, static_cast<qlonglong>(kDefaultGapCmm)).toLongLong(&isNumber);
  panel.gapCmm = isNumber && gap >= kMinGapCmm && gap <= kMaxGapCmm ? gap : kDefaultGapCmm;
  panel.print = settings.value(kPrintKey, false).toBool();
  // The paper is kept by name, not by number, so its meaning does not depend on the order of the
  // enum or of kPapers. A name ReadPaper() does not know leaves A4.
  if (const auto paper = ReadPaper(settings.value(kPaperKey).toString().toStdString())) panel.paper = *paper;
  return panel;
}

void SavePanelChoices(const PanelChoices& panel) {
  QSettings settings = WindowSettings();
  settings.setValue(kSheetsKey, panel.sheets);
  // Kept as text in the form the dialog's field shows, so LoadPanelChoices() and the dialog read
  // it with the same ReadSize() and the same rule.
  settings.setValue(kSheetSizeKey, QString::fromStdString(SheetSizeText(panel.sheet)));
  settings.setValue(kGapKey, static_cast<qlonglong>(panel.gapCmm));
  settings.setValue(kPrintKey, panel.print);
  // The name is passed with its length, so it need not end in a null character.
  settings.setValue(kPaperKey,
                    QString::fromUtf8(PaperName(panel.paper).data(), PaperName(panel.paper).size()));
}

Sheeting LoadSheeting() {
  const QSettings settings = WindowSettings();
  Sheeting sheeting;
  sheeting.thicknessCmm =
      KeptCmm(settings, kSheetingKey, kDefaultSheetingCmm, kMinSheetingCmm, kMaxSheetingCmm);
  // The end is read on its own: if it is refused, the thickness loaded above still holds and the
  // end stays as Sheeting starts it.
  if (const auto end = ReadSheetEnd(settings.value(kSheetEndKey).toString().toStdString()))
    sheeting.end = *end;
  return sheeting;
}

void SaveSheeting(const Sheeting& sheeting) {
  QSettings settings = WindowSettings();
  settings.setValue(kSheetingKey, static_cast<qlonglong>(sheeting.thicknessCmm));
  // Written as text, since an end may be a share of the chord or a distance from the nose, and one
  // number could not tell the two apart.
  settings.setValue(kSheetEndKey, QString::fromStdString(SheetEndText(sheeting.end)));
}

// Loads all three groups of settings, shows them and writes all three back only after OK; a
// cancelled dialog leaves the settings untouched.
std::optional<OutputFormats> AskOutputFormats(QWidget* parent) {
  OutputFormatsDialog dialog(LoadOutputFormats(), LoadPanelChoices(), parent, LoadSheeting());
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The dialog object outlives exec(), so its fields can still be read here. Its accept() has
  // already refused an unreadable planking end, and an unreadable sheet size while the sheets are
  // on.
  SaveOutputFormats(dialog.Formats());
  SavePanelChoices(dialog.Panel());
  SaveSheeting(dialog.SheetingChoice());
  return dialog.Formats();
}

}  // namespace ribnest
