// One run of ribnest-cli: the options put into the in-memory form, the sequences run, the files written.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "export/export_settings.h"
#include "export/output_formats.h"
#include "export/panel_outputs.h"

namespace ribnest::cli {

// Returns the exit status. Throws UsageError and FileError for problems found before the rib is drawn.
int Run(const Options& options);

// The additions' settings the options give, as a user sets them in the window's dialogs, shared by a
// single rib's run and a project's. The command line speaks English, its printed pages too.
ExportSettings ExportSettingsOf(const Options& options);

// The notes (unless quiet) and warnings about the ribs' parts on standard error.
void PrintPartsNotes(const std::vector<PartsNote>& notes, bool quiet);

// What the sheets came to, as standard error tells it: "54 parts of 30 ribs on 3 sheets of
// 80 x 600 mm; the parts cover 61.3 % of the sheets' area", the parts named only where a rib lies
// in more than one.
std::string SheetsSummaryLine(const SheetSummary& sheets);

// Tells on standard error of a file an earlier export left that this one removed, or could not
// remove for the reason given (not empty); true when it was removed.
bool SayRemoval(const std::string& path, const std::string& reason);

}  // namespace ribnest::cli
