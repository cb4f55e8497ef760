// Turning the files of --airfoil and --dat into the text of the coordinate box.
#pragma once

#include <string>

namespace ribnest::cli {

// The bytes of the file, or of standard input for "-". Throws FileError when it cannot be read and
// UsageError (naming the option) when it is longer than maxBytes, so that no input makes the
// program read without end.
std::string ReadInput(const std::string& option, const std::string& path, std::size_t maxBytes);

// The longest --airfoil file that can hold 32767 characters: four bytes each, a byte order mark
// and a final CR LF.
std::size_t MaxCoordinateFileBytes();

// Coordinate text as the box holds it: UTF-8 bytes as they are, less a leading byte order mark and
// one final line break. Throws UsageError for broken UTF-8 or more characters than the box takes.
std::string CoordinateTextFromFile(const std::string& bytes, const std::string& path);

// A Selig or Lednicer airfoil file as coordinate text: one line " x y" per point, with the numbers
// as the file writes them, from the trailing edge over the upper surface to the nose and back,
// lines joined by CR LF. Throws UsageError saying why the file fits neither format.
std::string CoordinateTextFromDat(const std::string& bytes, const std::string& path);

}  // namespace ribnest::cli
