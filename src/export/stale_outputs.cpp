// Which files of an earlier export an export replaces by removing them.
#include "export/stale_outputs.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "base/file_replace.h"

namespace ribnest {
namespace {

// The number a file name carries, as the export writes it: digits without a leading zero. Beyond
// nine digits it is larger than any series or sheet count, which is all that matters here.
std::optional<long long> FileNumber(std::string_view digits) {
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  if (digits.size() > 9) return 1'000'000'000;
  return std::stoll(std::string(digits));
}

// The number between `prefix` and one of the endings, when the name is of that form.
std::optional<long long> NumberBetween(std::string_view name, std::string_view prefix,
                                       std::initializer_list<std::string_view> endings) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  for (const std::string_view ending : endings)
    if (name.ends_with(ending)) return FileNumber(name.substr(0, name.size() - ending.size()));
  return std::nullopt;
}

}  // namespace

std::vector<std::string> StaleOutputNames(const std::vector<std::string>& namesInFolder,
                                          std::string_view baseName, const WrittenOutputs& written) {
  const std::string base(baseName);
  std::vector<std::tuple<int, long long, std::string>> stale;  // group, number, name
  for (const std::string& name : namesInFolder) {
    if (const auto k = NumberBetween(name, base + "-sheet-", {".dxf", ".svg"});
        k && written.sheetsAsked && *k > written.sheets) {
      stale.emplace_back(1, *k, name);
      continue;
    }
    const bool ribKind =
        (written.ribDxf && name.ends_with(".dxf")) || (written.ribSvgMm && name.ends_with(".mm.svg"));
    if (const auto k = NumberBetween(name, base + "-", {".dxf", ".mm.svg"});
        k && ribKind && *k > written.seriesRibs)
      stale.emplace_back(0, *k, name);
    if (written.templateAsked && !written.templateWritten && name == base + "-print.pdf")
      stale.emplace_back(2, 0, name);
  }
  std::sort(stale.begin(), stale.end());
  std::vector<std::string> names;
  for (auto& [group, number, name] : stale) names.push_back(std::move(name));
  return names;
}

std::vector<std::string> StaleOutputPaths(const std::string& basePath, const WrittenOutputs& written) {
  if (!written.ribDxf && !written.ribSvgMm && !written.sheetsAsked && !written.templateAsked) return {};
  const auto [folder, name] = FolderAndName(basePath);
  const std::string prefix = basePath.substr(0, basePath.size() - name.size());
  std::vector<std::string> paths;
  for (const std::string& stale : StaleOutputNames(FileNamesIn(folder), name, written))
    paths.push_back(prefix + stale);
  return paths;
}

std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace ribnest
