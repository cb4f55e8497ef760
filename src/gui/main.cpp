// ribnest: the program in its Qt window.
#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "app/program.h"
#include "gui/airfoil_open.h"
#include "gui/command_line.h"
#include "gui/free_spars_dialog.h"
#include "gui/main_form.h"
#include "gui/output_formats_dialog.h"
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

  // The standard parts of the dialogs (buttons, the file dialog) in the desktop's language.
  QTranslator qtTranslations;
  if (qtTranslations.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslations);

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
