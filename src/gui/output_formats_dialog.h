// The "出力形式" dialog: which files the export writes beside each rib's SVG file, kept between runs.
#pragma once

#include <QDialog>
#include <optional>

#include "export/output_formats.h"

class QCheckBox;
class QDoubleSpinBox;

namespace ribnest {

class OutputFormatsDialog : public QDialog {
  Q_OBJECT
 public:
  OutputFormatsDialog(const OutputFormats& formats, QWidget* parent);
  OutputFormats Formats() const;

 private:
  void EnableDependents();

  OutputFormats formats_;  // what the dialog does not show stays as it was
  QCheckBox* dxf_;
  QCheckBox* svgMm_;
  QCheckBox* labels_;
  QDoubleSpinBox* stroke_;
};

// The settings as last kept (all off at first).
OutputFormats LoadOutputFormats();
void SaveOutputFormats(const OutputFormats& formats);

// Shows the dialog with the kept settings; after OK keeps the new ones and returns them.
std::optional<OutputFormats> AskOutputFormats(QWidget* parent);

}  // namespace ribnest
