// The "出力形式" dialog: which files the export writes beside each rib's SVG file, and for all the
// ribs together (sheets, printed template), kept between runs.
#pragma once

#include <QDialog>
#include <optional>

#include "export/output_formats.h"
#include "export/panel_outputs.h"
#include "rib/sheeting.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace ribnest {

// The sheets and the printed template as the dialog shows them: the sheet size and the paper are
// kept while their files are off.
struct PanelChoices {
  bool sheets = false;
  SheetSize sheet{60000, 8000};  // 80 x 600
  std::int64_t gapCmm = kDefaultGapCmm;
  bool print = false;
  Paper paper = Paper::A4;

  PanelOutputs Outputs() const;
};

class OutputFormatsDialog : public QDialog {
  Q_OBJECT
 public:
  OutputFormatsDialog(const OutputFormats& formats, const PanelChoices& panel, QWidget* parent,
                      const Sheeting& sheeting = {});
  OutputFormats Formats() const;
  PanelChoices Panel() const;
  Sheeting SheetingChoice() const;  // the sheet planking every drawing follows

  void accept() override;  // refuses a sheet size or a sheets' end it cannot read, saying so

 private:
  void EnableDependents();
  QLayout* PanelFields(const PanelChoices& panel);
  QLayout* PartFields(const OutputFormats& formats);
  QLayout* SheetingFields(const Sheeting& sheeting);

  OutputFormats formats_;  // what the dialog does not show stays as it was
  PanelChoices panel_;
  QCheckBox* dxf_;
  QCheckBox* svgMm_;
  QCheckBox* labels_;
  QDoubleSpinBox* stroke_;
  QCheckBox* parts_;
  QCheckBox* insetPlanking_;
  QCheckBox* holes_;
  QDoubleSpinBox* holeWeb_;
  QDoubleSpinBox* kerf_;
  QCheckBox* sheets_;
  QComboBox* sheetSize_;
  QDoubleSpinBox* gap_;
  QCheckBox* print_;
  QComboBox* paper_;
  Sheeting sheeting_;
  QDoubleSpinBox* sheetThickness_;
  QComboBox* sheetEnd_;
};

// The settings as last kept (all off at first).
OutputFormats LoadOutputFormats();
void SaveOutputFormats(const OutputFormats& formats);

PanelChoices LoadPanelChoices();
void SavePanelChoices(const PanelChoices& panel);

// The sheet planking as last kept (1 mm, ending at a third of the chord, at first).
Sheeting LoadSheeting();
void SaveSheeting(const Sheeting& sheeting);

// Shows the dialog with the kept settings; after OK keeps the new ones (the sheets' and the
// template's too, which LoadPanelChoices then gives, and the sheet planking, which LoadSheeting
// gives) and returns the files beside each SVG.
std::optional<OutputFormats> AskOutputFormats(QWidget* parent);

}  // namespace ribnest
