// The window program's command line and its help text.
#include "gui/command_line.h"

#include <QCommandLineParser>
#include <QString>
#include <cstring>

namespace ribnest {

// Defines what the window program accepts on its command line and answers questions about it. The
// parser is handed in by the caller and only filled here, with the option from LanguageOption
// among its entries; parsing and reading the results are left to the caller. The two yes-or-no
// checks work on plain strings and need neither a parser nor an application object.
void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Ribnest draws the wing ribs of a model aircraft from an airfoil and writes them\n"
                     "as SVG files of straight lines in millimetres.\n"
                     "\n"
                     "The airfoil goes into the yellow coordinate box in any of these ways:\n"
                     "  - FILE, given here, is opened once the window has started, in place of the\n"
                     "    built-in airfoil;\n"
                     "  - 翼型ファイルを開く / Open airfoil file in the context menu of the window's\n"
                     "    grey background, or a file dropped anywhere on the window;\n"
                     "  - NACA翼型 / NACA section in the same menu: a NACA 4- or 5-digit section;\n"
                     "  - 内蔵翼型に戻す / Back to the built-in airfoil, in the same menu;\n"
                     "  - pasting or typing points, x and y separated by a space. A whole airfoil\n"
                     "    file pasted into the empty box is read as a file.\n"
                     "An airfoil file is a Selig or Lednicer .dat file or any list of points, x and\n"
                     "y separated by blanks or a comma: lines before the first point (the name,\n"
                     "notes) and after the points are skipped. A file that gives no section is\n"
                     "refused with a warning; the box keeps its text.\n"
                     "\n"
                     "A wing project file (FILE.toml, as ribnest-cli --project reads it) opens in\n"
                     "the wing designer (翼全体の設計 in the same menu) beside the window.\n"
                     "\n"
                     "Qt's own options (-platform, -style, -display, ...) are taken as well;\n"
                     "--help-all lists them."));
  parser.addHelpOption();
  parser.addOption(LanguageOption());
  // The brackets and "at most one" are help text only: QCommandLineParser does not limit how many
  // positional arguments it collects.
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("An airfoil file, or a wing project (.toml), to open at start-up (at most one)."),
      QStringLiteral("[FILE]"));
}

// Judges by the end of the name alone, ignoring case, without touching the file: "Wing.TOML"
// counts, "wing.toml.bak" does not.
bool IsWingProjectFile(const QString& path) {
  return path.endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive);
}

// The last argument names the value, which is what makes the option take one. The parser does not
// check it against ja and en, and with no default set an absent option reads as an empty string.
QCommandLineOption LanguageOption() {
  return QCommandLineOption(
      QStringLiteral("lang"),
      QStringLiteral("The window's language for this run: ja (Japanese, the form's\n"
                     "own) or en (English). Without it, the language last chosen\n"
                     "under 表示言語 / Language in the context menu; Japanese at first."),
      QStringLiteral("ja|en"));
}

// Starts at 1 because argv[0] is the program's name.
bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;  // what follows are file names
    // Whole arguments are compared, so --help-all does not match.
    for (const char* help : {"-h", "--help", "-?"})
      if (std::strcmp(argv[i], help) == 0) return true;
  }
  return false;
}

}  // namespace ribnest
