// ribnest-cli: wing ribs from airfoil coordinates, drawn and exported without a window.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/errors.h"
#include "cli/options.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  using namespace ribnest::cli;
  // The user's locale, as the window's toolkit takes it: the system's reasons in messages come in
  // the user's language, and the engine gives the same bytes whatever the locale says.
  std::setlocale(LC_ALL, "");
  try {
    const Arguments arguments = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.help) {
      std::cout << HelpText();
      return kExitDone;
    }
    return Run(arguments.options);
  } catch (const UsageError& e) {
    std::cerr << "ribnest-cli: " << e.message << "\nTry 'ribnest-cli --help' for more information.\n";
    return kExitUsage;
  } catch (const FileError& e) {
    std::cerr << "ribnest-cli: " << e.message << '\n';
    return kExitFileError;
  }
}
