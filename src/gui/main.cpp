// ribnest: the program in its Qt window.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <optional>

#include "app/program.h"
#include "gui/airfoil_open.h"
#include "gui/command_line.h"
#include "gui/free_spars_dialog.h"
#include "gui/main_form.h"
#include "gui/output_formats_dialog.h"
#include "gui/translation.h"
#include "gui/wing_window.h"

int main(int argc, char** argv) {
  // The help needs no display: it is answered before the window's application starts.
  if (ribnest::AsksForHelp(argc, argv)) {
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    ribnest::DescribeCommandLine(parser);
    parser.process(core);  // prints the help and exits
  }
  QApplication app(argc, argv);  // takes Qt's own options out of the arguments
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ribnest.Ribnest"));
  QCommandLineParser parser;
  ribnest::DescribeCommandLine(parser);
  parser.process(app);  // an unknown option ends the program with a message
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    std::fputs("ribnest: give at most one airfoil file or wing project (.toml)\n", stderr);
    return 1;
  }

  // Japanese, the form's own, unless English was chosen: for this run on the command line, or in
  // the form's menu, which keeps it for the next start.
  const QString code = parser.value(ribnest::LanguageOption());
  const std::optional<ribnest::Language> language = ribnest::LanguageFromCode(code);
  if (parser.isSet(ribnest::LanguageOption()) && !language) {
    std::fprintf(stderr, "ribnest: --lang takes ja or en, not '%s'\n", qPrintable(code));
    return 1;
  }
  ribnest::UseLanguage(language.value_or(ribnest::SavedLanguage()));

  ribnest::MainForm form;
  form.PlaceOnDesktop();
  form.show();

  ribnest::Program program(form, form);
  QObject::connect(&form, &ribnest::MainForm::Notified,
                   [&program](ribnest::Notification notification) { program.Post(notification); });
  // The export's additions as last chosen in the form's "出力形式" dialog; each export asks the form.
  form.SetExportSettings({ribnest::LoadOutputFormats(), ribnest::LoadPanelChoices().Outputs()});
  // The further spars, as last chosen in its "スパーの追加" dialog.
  form.SetFreeSpars(ribnest::LoadFreeSpars());
  form.SetSheeting(ribnest::LoadSheeting());
  program.Start();
  // A file named on the command line replaces the built-in airfoil once start-up is done; a wing
  // project opens in the wing designer beside the form.
  if (!files.isEmpty() && ribnest::IsWingProjectFile(files.first()))
    form.OpenWingDesigner()->OpenProject(files.first());
  else if (!files.isEmpty())
    ribnest::OpenAirfoilFile(form, files.first());
  while (program.WaitEvent()) program.RunPass();  // until the window has been closed
  return 0;
}
