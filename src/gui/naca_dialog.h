// The small dialog that asks for a NACA section: its code, the points per surface and the trailing edge.
#pragma once

#include <optional>
#include <string>

#include "base/language.h"

class QWidget;

namespace ribnest {

// Shows the dialog (modal) and returns the coordinate text of the section chosen, or nothing when
// it was cancelled. A code that names no section is said in the dialog, in the window's language,
// and the dialog stays open.
std::optional<std::string> AskNacaSection(QWidget* parent, Language language);

}  // namespace ribnest
