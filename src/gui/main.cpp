// ribnest: the program in its Qt window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/program.h"
#include "gui/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // the program has no arguments of its own; Qt takes its usual ones
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.ribnest.Ribnest"));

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
  program.Run();  // returns when the window has been closed
  return 0;
}
