// The list of an export's files: read at its start, widened before files are put in place, and
// narrowed to what is in place once the leftovers of the earlier export are removed.
#include "export/file_list.h"

#include <algorithm>
#include <utility>

namespace ribnest {
namespace {

constexpr std::size_t kMostListBytes = std::size_t{1} << 20;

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

ExportFileList::ExportFileList(FileCalls& calls, std::string base) : calls_(calls), base_(std::move(base)) {
  prefix_ = base_.substr(0, base_.size() - FolderAndName(base_).second.size());
  std::string text;
  found_ = calls_.ReadSmall(FileListPath(base_), kMostListBytes, text) == 0;
  if (found_) earlier_ = listed_ = FileListNames(text);
}

ReplaceResult ExportFileList::Write(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  const ReplaceResult result = ReplaceFileWith(calls_, FileListPath(base_), text);
  if (result.Written()) listed_ = names;
  return result;
}

ReplaceResult ExportFileList::Cover(const std::vector<std::string>& paths) {
  std::vector<std::string> names = listed_;
  for (const std::string& path : paths)
    if (const std::string name = FolderAndName(path).second; !Contains(names, name)) names.push_back(name);
  return names.size() == listed_.size() ? ReplaceResult{} : Write(names);
}

void ExportFileList::PutInPlace(const std::string& path) {
  if (const std::string name = FolderAndName(path).second; !Contains(written_, name))
    written_.push_back(name);
}

ExportFileList::Removals ExportFileList::RemoveLeftovers(
    const WrittenOutputs& outputs, const std::function<std::string(const std::string& path)>& remove) {
  std::vector<std::string> stale;
  if (found_) {
    FileCalls::Status status;
    for (const std::string& name : earlier_)
      if (!Contains(written_, name) && calls_.GetLinkStatus(prefix_ + name, status) == 0)
        stale.push_back(prefix_ + name);
  } else {
    stale = StaleOutputPaths(base_, outputs);
  }
  Removals removals;
  std::vector<std::string> now = written_;
  for (const std::string& path : stale) {
    if (std::string reason = remove(path); reason.empty()) {
      removals.removed.push_back(path);
    } else {
      removals.notRemoved.emplace_back(path, std::move(reason));
      // Left on the list, to be removed by the next export.
      now.push_back(FolderAndName(path).second);
    }
  }
  // Where this fails the wider list stays, which names only files the next export may remove.
  Write(now);
  return removals;
}

}  // namespace ribnest
