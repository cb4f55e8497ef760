// BASE.files, the list of the files an export put in place, kept beside them: the next export of
// the same base removes the files of the list that it does not write again, and nothing else. The
// form's export and a wing's export keep it by the same rule, this one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/file_replace.h"
#include "export/stale_outputs.h"

namespace ribnest {

// The list file of an export to base: BASE.files.
std::string FileListPath(const std::string& base);

// The file names a list holds, one a line; names with a slash, "." or ".." are no names of the
// export's and are left out, so that a list edited by hand can remove nothing outside its folder.
std::vector<std::string> FileListNames(const std::string& text);

// The list of one export to a base, from before its first file is put in place to after its last.
class ExportFileList {
 public:
  // Reads the list an earlier export left beside base, if there is one.
  ExportFileList(FileCalls& calls, std::string base);

  // Whether an earlier export left a list: then the list decides what is removed.
  bool Found() const { return found_; }

  // Before files are put in place: the list on the disk names them as well as every file it named
  // before, so that whatever happens in between the next export finds each of them. Written only
  // when a name is new to it. Kept when it could not be written: none of the files may then be
  // put in place, for nothing could remove them next time.
  ReplaceResult Cover(const std::vector<std::string>& paths);

  // A file of the export now in place.
  void PutInPlace(const std::string& path);

  // After the whole set is in place: removes what an earlier export left and this one did not
  // write again, through `remove` ("" when removed, otherwise the system's reason): with a list,
  // the files it named, those that are still there; without, those the earlier rules for sheets,
  // templates and series find (StaleOutputPaths over `outputs`). The list is then what is in
  // place: the files written and those that could not be removed, to be removed next time.
  struct Removals {
    std::vector<std::string> removed;                             // paths
    std::vector<std::pair<std::string, std::string>> notRemoved;  // path, reason
  };
  Removals RemoveLeftovers(const WrittenOutputs& outputs,
                           const std::function<std::string(const std::string& path)>& remove);

 private:
  ReplaceResult Write(const std::vector<std::string>& names);

  FileCalls& calls_;
  std::string base_, prefix_;  // prefix_: the base's folder as it names it, with its slash, or ""
  bool found_ = false;
  std::vector<std::string> earlier_;  // the names the earlier export listed
  std::vector<std::string> listed_;   // the names the list on the disk holds now
  std::vector<std::string> written_;  // the names of the files put in place by this export
};

}  // namespace ribnest
