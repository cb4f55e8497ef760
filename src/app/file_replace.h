// Replacing a file whole, through the few system calls it takes, which sit behind one small class
// so that a test can watch them or make any one of them fail.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ribnest {

// The system calls of a replacement, as the system makes them. Each returns 0 on success and
// otherwise the errno value of its failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  struct Status {
    bool regular = false, directory = false;
    unsigned permissions = 0;  // the permission bits
  };
  virtual int GetStatus(const std::string& path, Status& status);
  // Creates a file that does not exist yet, for writing, with the permission bits less the
  // process's umask, as any newly created file gets them. EEXIST when the name is taken.
  virtual int CreateNew(const std::string& path, unsigned permissions, int& fd);
  // Sets the permission bits of an open file exactly, whatever the umask.
  virtual int SetPermissions(int fd, unsigned permissions);
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
  virtual int OpenFolder(const std::string& path, int& fd);
};

// Puts bytes into the file at path, replacing a regular file of that name whole or not at all, and
// makes the new name durable: the bytes go to a new file beside the target, are synced, the file is
// renamed over the target and the folder is synced. Returns "" on success, otherwise the system's
// reason. A new file gets the permissions of any new file; a replaced one keeps its own.
std::string ReplaceFileWith(FileCalls& calls, const std::string& path, const std::string& bytes);

// The names of the entries in a folder that are not folders themselves ("." for the working
// folder), in no particular order; none when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

}  // namespace ribnest
