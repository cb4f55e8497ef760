// A wing's export as one set: its files made, written and synced before the first is put in place,
// and beside them BASE.files, the list of the files the export put in place, by which the next
// export of the base removes what it does not write again. The window and the command line export
// through it alike.
#pragma once

#include <string>
#include <vector>

#include "base/file_replace.h"
#include "base/long_job.h"
#include "export/file_list.h"
#include "wing/wing_files.h"

namespace ribnest {

// The folder whose sync failed, its reason and how many files of the export went into it.
struct UnflushedFolder {
  std::string folder, reason;
  int files = 0;
};

struct WingExportResult {
  WingFiles files;
  std::vector<std::string> written;     // the paths put in place, in order
  std::vector<std::string> removed;     // of the earlier list, not written again and removed
  std::vector<std::string> notRemoved;  // "PATH" + kNotRemovedWarning + the system's reason
  std::vector<UnflushedFolder> notFlushed;
  // When putting in place failed part-way: "PATH: reason" of the file that failed, and the files of
  // the set from it on, which are as they were (an earlier export's, where there was one).
  std::string failure;
  std::vector<std::string> unchanged;
  std::string error;  // an error of the engine or of a library: nothing was written
};

// Makes the wing's files (MakeWingFiles) and puts them in place as one set with their list
// (ExportFileList): the files an earlier export of base listed and this one does not write are
// removed; without a list the earlier rules for sheets, templates and series (StaleOutputPaths)
// apply. Nothing not on the list is touched. Engine errors are caught and told in `error`.
WingExportResult WriteWingExport(const WingProject& project, const std::string& base,
                                 const WingFileOptions& options, JobProgress& progress, FileCalls& calls);

}  // namespace ribnest
