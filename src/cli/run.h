// One run of ribnest-cli: the options put into the in-memory form, the sequences run, the files written.
#pragma once

#include "cli/options.h"

namespace ribnest::cli {

// Returns the exit status. Throws UsageError and FileError for problems found before the rib is drawn.
int Run(const Options& options);

}  // namespace ribnest::cli
