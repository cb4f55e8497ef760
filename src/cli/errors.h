// The two ways a run of ribnest-cli ends early, each with its own exit status.
#pragma once

#include <string>

namespace ribnest::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFileError = 1;  // also standard output, and any other failure
inline constexpr int kExitUsage = 2;
inline constexpr int kExitExportWarning = 3;

// The command line asks for something the program does not offer (exit 2). The message names the
// option and what it accepts.
struct UsageError {
  std::string message;
  bool aboutOptions = true;  // the help is worth a look; not so for a fault in a project file
};

// A file could not be read or written (exit 1). The message names the file and the system's reason.
struct FileError {
  std::string message;
};

}  // namespace ribnest::cli
