// The digits 0 to 9 and the letter A of the Hershey "Roman simplex" single-stroke font, as the lines of the
// file futural.jhf of Debian's hershey-fonts-data package hold them (its lines 17 to 26, characters 48 to
// 57), copied unchanged; a test compares them with the installed file.
//
// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S.
// National Bureau of Standards. The format of the Font data in this distribution was originally
// created by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821
// (mit-eddie!ci-dandelion!hurt). (Acknowledgements that the data's licence asks to go with it.)
//
// A line: a 5-character glyph number, a 3-character count of coordinate pairs, the left and right
// edges of the glyph cell as one pair, then the pairs of its strokes; each coordinate is a letter
// counted from 'R' (so 'F' is -12), y downward, and " R" lifts the pen.
#pragma once

#include <array>
#include <string_view>

namespace ribnest {

// clang-format off
inline constexpr std::array<std::string_view, 10> kHersheyDigits{{
    "12345 18H\\QFNGLJKOKRLWNZQ[S[VZXWYRYOXJVGSFQF",
    "12345  5H\\NJPISFS[",
    "12345 15H\\LKLJMHNGPFTFVGWHXJXLWNUQK[Y[",
    "12345 16H\\MFXFRNUNWOXPYSYUXXVZS[P[MZLYKW",
    "12345  7H\\UFKTZT RUFU[",
    "12345 18H\\WFMFLOMNPMSMVNXPYSYUXXVZS[P[MZLYKW",
    "12345 24H\\XIWGTFRFOGMJLOLTMXOZR[S[VZXXYUYTXQVOSNRNOOMQLT",
    "12345  6H\\YFO[ RKFYF",
    "12345 30H\\PFMGLILKMMONSOVPXRYTYWXYWZT[P[MZLYKWKTLRNPQOUNWMXKXIWGTFPF",
    "12345 24H\\XMWPURRSQSNRLPKMKLLINGQFRFUGWIXMXRWWUZR[P[MZLX",
}};

// The letters L and R (lines 45 and 51 of the file, characters 76 and 82), for the two halves of a
// wing: rib L7 of the left half, R7 of the right.
inline constexpr std::string_view kHersheyL = "12345  6HYLFL[ RL[X[";
inline constexpr std::string_view kHersheyR = "12345 17G\\KFK[ RKFTFWGXHYJYLXNWOTPKP RRPY[";

// The letter A (character 65, line 34 of the file), which numbers a rib's aileron part: "7A".
inline constexpr std::string_view kHersheyLetterA = "12345  9I[RFJ[ RRFZ[ RMTWT";
// The letter G (character 71, line 40 of the file), which names a wing's dihedral gauges: "G1".
inline constexpr std::string_view kHersheyG = "12345 23H]ZKYIWGUFQFOGMILKKNKSLVMXOZQ[U[WZYXZVZS RUSZS";
// The letters a, b and c (characters 97 to 99, lines 66 to 68 of the file), which name a bay's nose
// ribs after the rib inside it: "R3a", "R3b", "R3c".
inline constexpr std::array<std::string_view, 3> kHersheyLowerAtoC{{
    "12345 18I\\XMX[ RXPVNTMQMONMPLSLUMXOZQ[T[VZXX",
    "12345 18H[LFL[ RLPNNPMSMUNWPXSXUWXUZS[P[NZLX",
    "12345 15I[XPVNTMQMONMPLSLUMXOZQ[T[VZXX",
}};
// clang-format on

}  // namespace ribnest
