// The window's ways to bring in an airfoil beside pasting: opening a file (menu, drop, command
// line), a NACA section and the built-in airfoil, each put into EDIT1 as a paste would put it.
#pragma once

#include <QString>
#include <string>

class QMenu;

namespace ribnest {

class MainForm;

// Reads the file with the airfoil reader and puts its points into EDIT1. A file that cannot be
// read or gives no section gets a warning box naming it and saying why, and EDIT1 stays as it
// was. Returns whether EDIT1 got the file's points.
bool OpenAirfoilFile(MainForm& form, const QString& path);

// Adds the airfoil commands to the context menu of the form's background: open a file, a NACA
// section, back to the built-in airfoil.
void AddAirfoilCommands(MainForm& form, QMenu& menu);

// Files dropped anywhere on the form, the coordinate box included, are opened.
void AcceptAirfoilFileDrops(MainForm& form);

}  // namespace ribnest
