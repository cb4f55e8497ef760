// The small dialog that asks for a NACA section: its code, the points per surface and the trailing edge.
#pragma once

#include <optional>
#include <string>

#include "base/language.h"

class QWidget;

namespace ribnest {

struct NacaChoice {
  std::string text;  // the section's coordinate text
  std::string name;  // its code as the sections are known, "NACA 2412", "NACA 23012"
};

// Shows the dialog (modal) and returns the section chosen, or nothing when it was cancelled. A code
// that names no section is said in the dialog, in the window's language, and the dialog stays open.
std::optional<NacaChoice> AskNacaSection(QWidget* parent, Language language);

}  // namespace ribnest
