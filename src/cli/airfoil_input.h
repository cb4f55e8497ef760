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

struct DatText {
  std::string text;     // the coordinate text
  std::string note;     // "FILE: N lines after the points ignored, from line L", or ""
  std::string warning;  // "FILE: the points end at line L, ...: the section may be incomplete", or ""
};

// An airfoil file (Selig, Lednicer, or a list of points with notes around it) as coordinate text,
// read by the engine's reader, with a note when the file has lines after its points and a warning
// when the points do not come back to where they began. Throws UsageError with the reader's reason.
DatText CoordinateTextFromDat(const std::string& bytes, const std::string& path);

// For an --airfoil file whose first line is no point line (a name, say): "FILE: ..." saying that
// --dat reads such files; "" for any other file.
std::string DatFileNote(const std::string& bytes, const std::string& path);

}  // namespace ribnest::cli
