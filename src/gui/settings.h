// Where the window keeps what it remembers between runs (the last folder, the output formats).
#pragma once

#include <QSettings>

namespace ribnest {

// One file for all of it: ~/.config/Ribnest/ribnest.conf.
inline QSettings WindowSettings() { return QSettings(QStringLiteral("Ribnest"), QStringLiteral("ribnest")); }

}  // namespace ribnest
