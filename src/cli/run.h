// One run of ribnest-cli: the options put into the in-memory form, the sequences run, the files written.
#pragma once

#include <vector>

#include "cli/options.h"
#include "export/output_formats.h"

namespace ribnest::cli {

// Returns the exit status. Throws UsageError and FileError for problems found before the rib is drawn.
int Run(const Options& options);

// The part options of the command line, shared by a single rib's run and a project's.
void SetPartOptions(const Options& options, OutputFormats& formats);

// The notes and warnings about the ribs' parts on standard error.
void PrintPartsNotes(const std::vector<PartsNote>& notes);

}  // namespace ribnest::cli
