// ribnest-cli: wing ribs from airfoil coordinates, drawn and exported without a window.
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/errors.h"
#include "cli/options.h"
#include "cli/project_run.h"
#include "cli/run.h"
#include "cli/standard_streams.h"

namespace {

using namespace ribnest::cli;

int RunCommandLine(int argc, char** argv) {
  const Arguments arguments = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (arguments.help) {
    std::cout << HelpText();
    return kExitDone;
  }
  if (arguments.options.project || arguments.options.importAvl) return RunProject(arguments.options);
  return Run(arguments.options);
}

// A message of one line, whatever the text it is made from holds.
void SayOnOneLine(const char* text) {
  std::cerr << "ribnest-cli: ";
  for (const char* c = text; *c != '\0'; ++c) std::cerr << (*c == '\n' || *c == '\r' ? ' ' : *c);
  std::cerr << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  // The user's locale, as the window's toolkit takes it: the system's reasons in messages come in
  // the user's language, and the engine gives the same bytes whatever the locale says.
  std::setlocale(LC_ALL, "");
  HoldClosedStandardDescriptors();
  UseCheckedStandardOutput();
  int status = kExitFileError;
  try {
    status = RunCommandLine(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "ribnest-cli: " << e.message << '\n';
    if (e.aboutOptions) std::cerr << "Try 'ribnest-cli --help' for more information.\n";
    status = kExitUsage;
  } catch (const FileError& e) {
    std::cerr << "ribnest-cli: " << e.message << '\n';
    status = kExitFileError;
  } catch (const std::bad_alloc&) {
    SayOnOneLine("out of memory");
  } catch (const std::exception& e) {
    SayOnOneLine(e.what());
  } catch (...) {
    SayOnOneLine("stopped by an unexpected error");
  }
  return CheckedExitStatus(status);
}
