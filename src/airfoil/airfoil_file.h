// Airfoil files (Selig and Lednicer .dat files, plain lists of points) read into the coordinate text
// of EDIT1, the same way for the window, the command line and pastes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/language.h"

namespace ribnest {

// Longer files are not read at all: an airfoil file runs to a few kilobytes, and a limit keeps a
// wrong file (a film, a disk image) from being read without end.
inline constexpr std::size_t kMaxAirfoilFileBytes = std::size_t{1} << 20;

// The most points the coordinate box can hold: it reads only its first 1000 lines.
inline constexpr int kMaxAirfoilPoints = 1000;

struct AirfoilFile {
  bool accepted = false;
  // Accepted: one line " x y" per point, the numbers exactly as the file writes them, from the
  // trailing edge over the upper surface to the nose and back, lines joined by CR LF.
  std::string text;
  // Refused: why, as words that follow "The file" ("holds only 1 point; ...") or, in Japanese,
  // "このファイルは".
  std::string refusal;
  // Lines after the points that were not read (0 when none), and the number of the first of them
  // (lines counted from 1).
  int ignoredLines = 0;
  int firstIgnoredLine = 0;
  // Accepted, but the last point lies more than kMostOpenEndShare of the chord from the first, so
  // the section may be incomplete: the file line of the last point read, and that distance in
  // hundredths of the chord (the extent in x of the points). 0 for a section that comes back.
  int openEndLine = 0;
  long long openEndHundredths = 0;
};

// How far the last point of a sound section may lie from its first, as a share of the chord: a
// trailing edge left open for a thick edge is a few hundredths.
inline constexpr double kMostOpenEndShare = 0.10;

// Hundredths of the chord as the warning about an open end writes them: "0.94", "1.00".
std::string ChordShareText(long long hundredths);

// Reads the bytes of an airfoil file. Only the point lines are read, and they are ASCII: the name
// and notes may be in any encoding. Never throws; a file that gives no usable section is refused,
// with the reason in the language asked.
AirfoilFile ReadAirfoilFile(std::string_view bytes, Language language = Language::English);

// A point line holds two plain decimal numbers and nothing else, separated by blanks (spaces,
// tabs) or by one comma, with blanks allowed around them.
bool IsPointLine(std::string_view line);

// Whether the first line of the file (after a byte order mark) is a point line; false for an
// empty file.
bool StartsWithPointLine(std::string_view bytes);

// Text the coordinate box reads as it stands: every line two numbers separated by spaces, and no
// line break after the last line.
bool IsPlainCoordinateText(std::string_view text);

// What a paste that replaces the whole box becomes: the reader's text when the paste is not plain
// coordinate text and the reader accepts it; nothing when it goes in as pasted.
std::optional<std::string> MendedPaste(std::string_view pasted);

}  // namespace ribnest
