// The export's set and its list: the list first widened to every file the set may leave, then the
// set, the removals, and the list narrowed to what is now in place.
#include "wing/wing_export.h"

#include <algorithm>
#include <exception>
#include <new>

#include "export/stale_outputs.h"

namespace ribnest {

WingExportResult WriteWingExport(const WingProject& project, const std::string& base,
                                 const WingFileOptions& options, JobProgress& progress, FileCalls& calls) {
  WingExportResult result;
  try {
    result.files = MakeWingFiles(project, base, options, &progress);
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
    return result;
  } catch (const std::exception& e) {
    result.error = e.what();
    return result;
  }
  const WingFiles& files = result.files;
  if (!files.refusal.empty() || files.cancelled || progress.Cancelled()) return result;

  // The list covers every file of both sets until the new set is in place: whatever happens in
  // between, the next export finds each of them.
  ExportFileList list(calls, base);
  std::vector<std::string> paths;
  for (const WingFile& file : files.files) paths.push_back(file.path);
  if (const ReplaceResult covered = list.Cover(paths); !covered.Written()) {
    // Without a list nothing could be removed next time: the set is not written either.
    result.failure =
        FileListPath(base) + ": " + (covered.reason.empty() ? "cannot be written" : covered.reason);
    result.unchanged = paths;
    return result;
  }

  const std::vector<CommittedFile> committed = ReplaceFilesWith(calls, files.files);
  for (const CommittedFile& file : committed) {
    if (!file.result.Written()) {
      result.failure = file.path + ": " + file.result.reason;
      break;
    }
    result.written.push_back(file.path);
    list.PutInPlace(file.path);
    if (file.result.outcome != ReplaceResult::Outcome::NotFlushed) continue;
    const std::string fileFolder = FolderAndName(file.path).first;
    const auto same = [&](const UnflushedFolder& u) {
      return u.folder == fileFolder && u.reason == file.result.reason;
    };
    if (auto it = std::find_if(result.notFlushed.begin(), result.notFlushed.end(), same);
        it != result.notFlushed.end())
      ++it->files;
    else
      result.notFlushed.push_back({fileFolder, file.result.reason, 1});
  }
  if (result.written.size() < files.files.size()) {
    for (std::size_t i = result.written.size(); i < files.files.size(); ++i)
      result.unchanged.push_back(files.files[i].path);
    return result;
  }

  // What the earlier export put in place and this one did not write again; without a list, what
  // the earlier rules find.
  const ExportFileList::Removals removals = list.RemoveLeftovers(
      files.outputs, [&calls](const std::string& path) { return RemoveFileWith(calls, path); });
  result.removed = removals.removed;
  for (const auto& [path, reason] : removals.notRemoved)
    result.notRemoved.push_back(path + kNotRemovedWarning + reason);
  return result;
}

}  // namespace ribnest
