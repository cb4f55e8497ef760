// The files an earlier export left that this export's additions name but did not write: a sheet
// beyond this export's last, the template of a nesting that was stopped, the DXF of a rib beyond
// this series. Left in place they would look current beside the new files.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/texts.h"

namespace ribnest {

// What one export wrote of its additions.
struct WrittenOutputs {
  int seriesRibs = 0;     // BASE-1 to BASE-n, 0 without a series
  bool ribDxf = false;    // BASE-k.dxf beside each rib
  bool ribSvgMm = false;  // BASE-k.mm.svg beside each rib
  bool sheetsAsked = false;
  int sheets = 0;  // BASE-sheet-1 to BASE-sheet-n (.dxf and .svg), 0 when the nesting was stopped
  bool templateAsked = false;
  bool templateWritten = false;  // BASE-print.pdf
};

// Of the names of a folder's files, those the additions of the export to `baseName` (the file name
// of the base, without folder) name but did not write, ribs by their number, then sheets by theirs,
// then the template. A number is written as the export writes it, without leading zeros, and may be
// as large as any: what the folder holds bounds the search. The byte-exact BASE-k.svg files are
// never among them.
std::vector<std::string> StaleOutputNames(const std::vector<std::string>& namesInFolder,
                                          std::string_view baseName, const WrittenOutputs& written);

// The paths of the files StaleOutputNames finds in the folder of basePath (the base with its
// folder, as the export writes it), in its order. An export without additions writes only its
// byte-exact files and leaves the folder unread: none then.
std::vector<std::string> StaleOutputPaths(const std::string& basePath, const WrittenOutputs& written);

// What the user is told of them: the note before the paths removed, and what follows a path that
// could not be removed, before the system's reason.
inline constexpr const char* kStaleRemovedNote =
    RIBNEST_TEXT("以前の出力の残り（今回は出力しないファイル）を削除しました。");
inline constexpr const char* kNotRemovedWarning = "を削除できませんでした。\n";  // a pattern of the catalogue

// A path split at its last slash: the folder ("." when none is named) and the file name.
std::pair<std::string, std::string> FolderAndName(const std::string& path);

}  // namespace ribnest
