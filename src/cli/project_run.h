// A run of ribnest-cli on a whole wing: the project read, every file of the wing written.
#pragma once

#include "cli/options.h"

namespace ribnest::cli {

// Returns the exit status. Throws UsageError for a project that cannot be used, FileError for one
// that cannot be read.
int RunProject(const Options& options);

}  // namespace ribnest::cli
