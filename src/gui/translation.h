// The window's language: Japanese as the form has it, or English from the catalogue in
// translations/; and the one place where the engine's texts are translated on their way in.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "base/language.h"

namespace ribnest {

// A text of the window's own (a menu item, a dialog's field) in the window's language. lupdate reads
// Tr as tr, so these texts share the catalogue's one context with the engine's.
QString Tr(const char* text);

// A text the engine gives the window (a caption, a message, a dialog title) in the window's language.
// In Japanese it is the text itself. In English each line comes from the catalogue: whole, or through
// the pattern it was built from, its names and numbers kept, or sentence by sentence. Lines the
// catalogue does not know (file names, the system's reasons) stay as they are; a pattern that begins
// with a name takes the unknown lines before it into that name (the list of files written).
QString Translated(std::string_view text);

Language WindowLanguage();

// Installs the catalogue for English and takes it out for Japanese. Qt's own texts (the buttons of
// the dialogs) speak the desktop's language beside Japanese, as they always did, and Qt's English
// beside English.
void UseLanguage(Language language);

// "ja" and "en", as the command line's --lang and the settings file spell them.
std::optional<Language> LanguageFromCode(const QString& code);
QString LanguageCode(Language language);

// The language chosen last in the form's menu; Japanese until one is chosen.
Language SavedLanguage();
void SaveLanguage(Language language);

}  // namespace ribnest
