// The command line of the window program: Qt's own options, --help, --lang and an airfoil file to open.
#pragma once

class QCommandLineOption;
class QCommandLineParser;
class QString;

namespace ribnest {

// The options and the argument the window takes, with the help text that describes them.
void DescribeCommandLine(QCommandLineParser& parser);

// Whether a file named on the command line is a wing project (.toml), opened in the wing designer.
bool IsWingProjectFile(const QString& path);

// --lang ja|en.
QCommandLineOption LanguageOption();

// Whether the arguments ask for the help text, which is given without opening a window.
bool AsksForHelp(int argc, char** argv);

}  // namespace ribnest
