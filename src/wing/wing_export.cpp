// The export's set and its list: the list first widened to every file the set may leave, then the
// set, the removals, and the list narrowed to what is now in place.
#include "wing/wing_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "export/stale_outputs.h"

namespace ribnest {
namespace {

constexpr std::size_t kMostListBytes = std::size_t{1} << 20;

std::string ListText(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string FileListPath(const std::string& base) { return base + ".files"; }

std::vector<std::string> FileListNames(const std::string& text) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(at, end - at);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    at = end + 1;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) continue;
    if (!Contains(names, name)) names.push_back(name);
  }
  return names;
}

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

  const auto [folder, baseName] = FolderAndName(base);
  const std::string prefix = folder == "." && base.find('/') == std::string::npos ? "" : folder + "/";
  const std::string listPath = FileListPath(base);
  std::vector<std::string> names;
  for (const WingFile& file : files.files) names.push_back(FolderAndName(file.path).second);

  std::string listed;
  const bool hadList = calls.ReadSmall(listPath, kMostListBytes, listed) == 0;
  const std::vector<std::string> earlier = hadList ? FileListNames(listed) : std::vector<std::string>{};

  // The list covers every file of both sets until the new set is in place: whatever happens in
  // between, the next export finds each of them.
  std::vector<std::string> both = earlier;
  for (const std::string& name : names)
    if (!Contains(both, name)) both.push_back(name);
  if (!ReplaceFileWith(calls, listPath, ListText(both)).Written()) {
    // Without a list nothing could be removed next time: the set is not written either.
    result.failure = listPath + ": cannot be written";
    for (const WingFile& file : files.files) result.unchanged.push_back(file.path);
    return result;
  }

  const std::vector<CommittedFile> committed = ReplaceFilesWith(calls, files.files);
  for (const CommittedFile& file : committed) {
    if (!file.result.Written()) {
      result.failure = file.path + ": " + file.result.reason;
      break;
    }
    result.written.push_back(file.path);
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
  std::vector<std::string> stale;
  if (hadList) {
    for (const std::string& name : earlier)
      if (!Contains(names, name)) stale.push_back(prefix + name);
  } else {
    stale = StaleOutputPaths(base, files.outputs);
  }
  std::vector<std::string> kept;
  for (const std::string& path : stale) {
    if (const int error = calls.Remove(path); error == 0 || error == ENOENT) {
      if (error == 0) result.removed.push_back(path);
    } else {
      result.notRemoved.push_back(path + kNotRemovedWarning + std::strerror(error));
      kept.push_back(FolderAndName(path).second);
    }
  }
  // A file that could not be removed stays on the list, to be removed by the next export.
  std::vector<std::string> now = names;
  now.insert(now.end(), kept.begin(), kept.end());
  ReplaceFileWith(calls, listPath, ListText(now));
  return result;
}

}  // namespace ribnest
