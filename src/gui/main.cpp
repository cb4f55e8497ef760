// ribnest: the program in its Qt window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/program.h"
#include "gui/main_form.h"
#include "gui/output_formats_dialog.h"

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
  // The files written beside each SVG, as last chosen in the form's "出力形式" dialog.
  program.Formats = ribnest::LoadOutputFormats();
  QObject::connect(&form, &ribnest::MainForm::OutputFormatsChosen,
                   [&program](const ribnest::OutputFormats& formats) { program.Formats = formats; });
  // The sheets and the printed template, from the same dialog.
  program.Panel = ribnest::LoadPanelChoices().Outputs();
  QObject::connect(&form, &ribnest::MainForm::PanelOutputsChosen,
                   [&program](const ribnest::PanelOutputs& outputs) { program.Panel = outputs; });
  program.Run();  // returns when the window has been closed
  return 0;
}
