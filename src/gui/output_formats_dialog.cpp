// The "出力形式" dialog and the settings it keeps with QSettings.
#include "gui/output_formats_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <cmath>

namespace ribnest {
namespace {

QSettings Settings() { return QSettings(QStringLiteral("ribnest"), QStringLiteral("ribnest")); }

const QString kDxfKey = QStringLiteral("outputFormats/dxf");
const QString kSvgMmKey = QStringLiteral("outputFormats/svgMm");
const QString kLabelsKey = QStringLiteral("outputFormats/labels");
const QString kStrokeKey = QStringLiteral("outputFormats/strokeCmm");

}  // namespace

OutputFormatsDialog::OutputFormatsDialog(const OutputFormats& formats, QWidget* parent)
    : QDialog(parent), formats_(formats) {
  setWindowTitle(QStringLiteral("出力形式"));
  setObjectName(QStringLiteral("outputFormatsDialog"));

  auto* note = new QLabel(QStringLiteral("「SVGファイル出力」で、各リブのSVGファイルと同じ名前で\n"
                                         "次のファイルも出力します。"),
                          this);
  dxf_ = new QCheckBox(QStringLiteral("DXFファイル (.dxf)"), this);
  dxf_->setObjectName(QStringLiteral("dxfCheck"));
  svgMm_ = new QCheckBox(QStringLiteral("実寸SVGファイル (.mm.svg)"), this);
  svgMm_->setObjectName(QStringLiteral("svgMmCheck"));
  labels_ = new QCheckBox(QStringLiteral("リブ番号を入れる"), this);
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
  fields->addRow(QStringLiteral("実寸SVGの線の太さ:"), stroke_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(fields);
  layout->addWidget(buttons);

  connect(dxf_, &QCheckBox::toggled, this, &OutputFormatsDialog::EnableDependents);
  connect(svgMm_, &QCheckBox::toggled, this, &OutputFormatsDialog::EnableDependents);
  EnableDependents();
}

void OutputFormatsDialog::EnableDependents() {
  // Numbers go into the DXF and true-scale files only; the stroke width is the true-scale SVG's.
  labels_->setEnabled(dxf_->isChecked() || svgMm_->isChecked());
  stroke_->setEnabled(svgMm_->isChecked());
}

OutputFormats OutputFormatsDialog::Formats() const {
  OutputFormats formats = formats_;
  formats.dxf = dxf_->isChecked();
  formats.svgMm = svgMm_->isChecked();
  formats.labels = labels_->isChecked();
  formats.strokeCmm = static_cast<int>(std::lround(stroke_->value() * 100));
  return formats;
}

OutputFormats LoadOutputFormats() {
  const QSettings settings = Settings();
  OutputFormats formats;
  formats.dxf = settings.value(kDxfKey, false).toBool();
  formats.svgMm = settings.value(kSvgMmKey, false).toBool();
  formats.labels = settings.value(kLabelsKey, false).toBool();
  bool isNumber = false;
  const int stroke = settings.value(kStrokeKey, kDefaultStrokeCmm).toInt(&isNumber);
  // A hand-edited file may hold anything; out of range is the default.
  formats.strokeCmm =
      isNumber && stroke >= kMinStrokeCmm && stroke <= kMaxStrokeCmm ? stroke : kDefaultStrokeCmm;
  return formats;
}

void SaveOutputFormats(const OutputFormats& formats) {
  QSettings settings = Settings();
  settings.setValue(kDxfKey, formats.dxf);
  settings.setValue(kSvgMmKey, formats.svgMm);
  settings.setValue(kLabelsKey, formats.labels);
  settings.setValue(kStrokeKey, formats.strokeCmm);
}

std::optional<OutputFormats> AskOutputFormats(QWidget* parent) {
  OutputFormatsDialog dialog(LoadOutputFormats(), parent);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  SaveOutputFormats(dialog.Formats());
  return dialog.Formats();
}

}  // namespace ribnest
