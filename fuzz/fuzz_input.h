// What the fuzz targets share: splitting an input into text fields, and a check that stops the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A broken invariant must end the run so that libFuzzer keeps the input; it stays on in every build.
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

namespace ribnest::fuzz {

// The input as `count` fields separated by NUL bytes; fields that the input does not reach are
// empty, and the last field takes everything after the last separator it needs (NULs included).
// Every other byte, control characters and broken UTF-8 included, can reach a field; a NUL inside a
// text is left to the limit tests.
inline std::vector<std::string> SplitFields(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> fields(count);
  std::size_t field = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && field + 1 < count) {
      ++field;
      continue;
    }
    fields[field] += static_cast<char>(data[i]);
  }
  return fields;
}

// Byte i of a field of option bytes, 0 where the field is shorter.
inline unsigned OptionByte(const std::string& options, std::size_t i) {
  return i < options.size() ? static_cast<unsigned char>(options[i]) : 0u;
}

}  // namespace ribnest::fuzz
