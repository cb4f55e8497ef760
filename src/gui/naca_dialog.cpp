// The NACA dialog: a code, the points per surface and a closed trailing edge, checked by the engine.
#include "gui/naca_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "airfoil/naca.h"
#include "gui/translation.h"

namespace ribnest {
namespace {

// The code's digits as the section's numbers give them, however the user wrote it ("naca2412").
std::string NacaName(const NacaSection& section) {
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return "NACA " +
         (section.digits == 4 ? std::to_string(section.camber) + std::to_string(section.position)
                              : std::to_string(section.lift) + two(section.meanLine)) +
         two(section.thickness);
}

}  // namespace

// Builds the dialog on the stack and runs it to its end here. The Ok handler parses the code and
// fills the result, so the caller gets finished coordinate text and never a code still to be
// checked.
std::optional<NacaChoice> AskNacaSection(QWidget* parent, Language language) {
  QDialog dialog(parent);
  dialog.setWindowTitle(Tr("NACA翼型"));
  dialog.setWindowModality(Qt::ApplicationModal);

  auto* code = new QLineEdit(QStringLiteral("2412"), &dialog);
  code->setObjectName(QStringLiteral("nacaCode"));
  code->setPlaceholderText(QStringLiteral("2412, 23012"));
  // Selected so that the first key typed replaces the default code.
  code->selectAll();
  auto* points = new QSpinBox(&dialog);
  points->setObjectName(QStringLiteral("nacaPoints"));
  points->setRange(kNacaMinPoints, kNacaMaxPoints);
  points->setValue(kNacaDefaultPoints);
  auto* closed = new QCheckBox(Tr("後縁を閉じる(&T)"), &dialog);
  closed->setObjectName(QStringLiteral("nacaClosedTrailingEdge"));
  closed->setChecked(true);
  auto* problem = new QLabel(&dialog);
  problem->setObjectName(QStringLiteral("nacaProblem"));
  problem->setWordWrap(true);
  problem->setMinimumWidth(320);
  problem->setTextFormat(Qt::PlainText);
  problem->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);

  auto* form = new QFormLayout;
  form->addRow(Tr("NACA番号(&C):"), code);
  form->addRow(Tr("片面の点数(&P):"), points);
  form->addRow(QString(), closed);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // grows to show the problem, never squeezes the fields
  layout->addLayout(form);
  layout->addWidget(problem);
  layout->addWidget(buttons);

  // Captured by reference in the Ok handler, which runs only inside exec() below, while these
  // locals are alive.
  std::optional<NacaChoice> choice;
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Ok goes through this handler, not straight to accept(), so that a refused code can leave the
  // dialog open.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const std::string typed = code->text().toStdString();
    const NacaCode parsed = ParseNacaCode(typed, language);
    if (!parsed.section) {
      problem->setText(QString::fromStdString(NacaRefusalSentence(typed, parsed, language)));
      problem->show();
      code->setFocus();
      code->selectAll();
      return;
    }
    // Set before accept(), so an accepted dialog always has a choice to return.
    choice = NacaChoice{NacaCoordinateText(*parsed.section, points->value(), closed->isChecked()),
                        NacaName(*parsed.section)};
    dialog.accept();
  });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return choice;
}

}  // namespace ribnest
