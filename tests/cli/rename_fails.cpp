// Preloaded into ribnest-cli by its tests: renaming onto a file whose name ends as
// RIBNEST_RENAME_FAILS_ONTO says fails with EIO, as on a disk that fails in the middle of an export,
// while every other call works as usual.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

extern "C" int rename(const char* from, const char* to) {
  const char* failing = std::getenv("RIBNEST_RENAME_FAILS_ONTO");
  if (failing != nullptr && std::string_view(to).ends_with(failing)) {
    errno = EIO;
    return -1;
  }
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}
