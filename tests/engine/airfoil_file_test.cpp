// The airfoil-file reader: point lines, headers, trailers, Lednicer files, limits, and mended pastes.
#include "airfoil/airfoil_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <locale>
#include <string>
#include <vector>

#include "airfoil/naca.h"
#include "airfoil_collection.h"

namespace ribnest {
namespace {

// Fixes what IsPointLine takes for a point: exactly two decimal numbers, parted by blanks or by
// one comma that may have blanks around it. A third number, a stray comma, or anything before or
// after the pair turns the line down, so a header or note is not mistaken for a point.
TEST(AirfoilFile, PointLineGrammar) {
  struct Case {
    const char* line;
    bool point;
  };
  // Range is judged by side: a value too small for a double still counts as a number, even when
  // its exponent has twenty digits, while one too large does not. The no-break-space literal is
  // split in two because a hex escape takes every hex digit after it, and the following 0 would
  // become part of \xA0.
  const Case cases[] = {
      {"0.5 0.1", true},
      {"0.5\t0.1", true},
      {"0.5,0.1", true},
      {"0.5 , 0.1", true},
      {"1,5", true},  // the point (1, 5), not a decimal comma
      {" \t 0.5   0.1 \t", true},
      {"0.5\t,\t0.1", true},
      {"-.25 61.", true},
      {"+1 -1", true},
      {"1.2E-03 1.2e+03", true},
      {"1e5 .5", true},
      {"1e-400 0", true},  // underflows to 0: a number
      {"0.000001e-99999999999999999999 1", true},
      {"1e400 0", false},  // beyond the range of a double
      {"0 -1e309", false},
      {",0.5 0.1", false},
      {"0.5,,0.1", false},
      {"0.5 0.1,", false},
      {"1 0 0", false},
      {"0.5", false},
      {"", false},
      {"   ", false},
      {"1-2", false},
      {"1.2.3 0", false},
      {". 0", false},
      {"-. 0", false},
      {"1e 0", false},
      {"1e+ 0", false},
      {"e5 0", false},
      {"--1 0", false},
      {"+-1 0", false},
      {"1e5.5 0", false},
      {"inf 0", false},
      {"0 nan", false},
      {"0x1p3 0", false},
      {"1D-3 0", false},
      {"1d3 0", false},
      {"1;5", false},
      {"0,5 0,1", false},
      {"0.5\v0.1", false},  // only spaces and tabs are blanks
      {"0.5\xA0"
       "0.1",
       false},  // a Latin-1 no-break space is not one either
      {"0.5 0.1 %", false},
      {"NACA 2412", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPointLine(c.line), c.point) << '"' << c.line << '"';
}

// One input file with what ReadAirfoilFile must return for it. The defaults describe an accepted
// file without a trailer, so such a row needs only its first three fields. An empty text means
// that refusal is expected, so no row can ask for an accepted file with empty text.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::string text;  // the coordinate text; "" when refused
  int ignoredLines = 0, firstIgnoredLine = 0;
  const char* refusal = "";  // a part of the reason when refused
};

TEST(AirfoilFile, EachCaseOfTheRule) {
  // The form the box gets, whatever breaks the file had: a space before each point, CR LF between
  // lines, none after the last. Numbers keep their spelling.
  const std::string three = " 1 0\r\n 0 0.1\r\n 1 -0.1";
  // A Lednicer file lists both surfaces from the nose back, so the upper one is turned round and
  // the lower one follows: 3 and 3 points with a shared nose give 5 lines. Noses are compared by
  // value, so "0.0 0.0" and "0 -0" are one, and the upper spelling stays. "1 1", "2.5 3" and "1e15
  // 2" are read as points, whereas "2 1e14" still counts as an announcement and is refused for
  // want of points.
  const ReadCase cases[] = {
      {"selig, LF", "NACA 2412\n1 0\n0 0.1\n1 -0.1\n", three},
      {"CR LF", "NACA 2412\r\n1 0\r\n0 0.1\r\n1 -0.1\r\n", three},
      {"CR", "NACA 2412\r1 0\r0 0.1\r1 -0.1\r", three},
      {"mixed ends, no final break", "N\r\n1 0\n0 0.1\r1 -0.1", three},
      {"byte order mark", "\xEF\xBB\xBFNACA 2412\n1 0\n0 0.1\n1 -0.1\n", three},
      {"no name", "1 0\n0 0.1\n1 -0.1\n", three},
      {"byte order mark, no name",
       "\xEF\xBB\xBF"
       "1 0\n0 0.1\n1 -0.1",
       three},
      {"Latin-1 name and notes",
       "Profil St\xE4rke 12 %\nd\xFC"
       "nn\n1 0\n0 0.1\n1 -0.1\n",
       three},
      {"plot limits before the points", "NAME\n0 1 -0.5 0.5\n\n1 0\n0 0.1\n1 -0.1\n", three},
      {"blank header lines", "\n \t\nNAME\n\n1 0\n0 0.1\n1 -0.1\n", three},
      {"blank lines between the points", "NAME\n1 0\n\n \t\n0 0.1\n\n1 -0.1\n", three},
      {"blank lines after the points are no trailer", "NAME\n1 0\n0 0.1\n1 -0.1\n\n\t\n\n", three},
      {"tabs and commas", "NAME\n1\t0\n0 , 0.1\n1,-0.1\n", three},
      {"numbers as written", "NAME\n+1.0E+00 -.25\n61. 1e-400\n", " +1.0E+00 -.25\r\n 61. 1e-400"},
      {"one trailing note", "NAME\n1 0\n0 0.1\n1 -0.1\nProfildicke(d): 7,83 %\n", three, 1, 5},
      {"a note without a final break", "NAME\n1 0\n0 0.1\n1 -0.1\nhttp://example.org", three, 1, 5},
      {"trailer with blank lines and points after it",
       "NAME\n1 0\n0 0.1\n\n1 -0.1\n\nby A. Author\n\n0.5 0.5\nend\n\n", three, 5, 7},
      {"a third number ends the points", "1 0\n0 0.1\n1 -0.1\n1 0 0\n", three, 1, 4},
      {"lednicer", "NAME\n3. 3.\n\n0 0\n0.5 0.06\n1 0.001\n\n0 0\n0.5 -0.04\n1 -0.001\n",
       " 1 0.001\r\n 0.5 0.06\r\n 0 0\r\n 0.5 -0.04\r\n 1 -0.001"},
      {"lednicer: the same nose written differently is drawn once",
       "NAME\n2 2\n0.0 0.0\n1 0.001\n0 -0\n1 -0.001\n", " 1 0.001\r\n 0.0 0.0\r\n 1 -0.001"},
      {"lednicer: another lower nose is kept", "NAME\n2 2\n0 0\n1 0.001\n0.01 0\n1 -0.001\n",
       " 1 0.001\r\n 0 0\r\n 0.01 0\r\n 1 -0.001"},
      {"lednicer: points beyond the counts are a trailer",
       "NAME\n2. 2.\n0 0\n1 0.001\n\n0 0\n1 -0.001\n\n0.5 0.5\n0.6 0.6\nnote\n",
       " 1 0.001\r\n 0 0\r\n 1 -0.001", 3, 9},
      {"1 1 is no counts line", "NAME\n1 1\n0 0\n", " 1 1\r\n 0 0"},
      {"2.5 3 is no counts line", "NAME\n2.5 3\n0 0\n", " 2.5 3\r\n 0 0"},
      {"1e15 2 is no counts line", "NAME\n1e15 2\n0 0\n", " 1e15 2\r\n 0 0"},
      {"lednicer: too few points", "NAME\n3. 3.\n\n0 0\n0.5 0.1\n1 0\n\n0 0\n0.5 -0.1\n", "", 0, 0,
       "line 2 announces 3. upper and 3. lower points, but 5 points follow"},
      {"lednicer: one point", "NAME\r\n  61  61\r\n0 0\r\n", "", 0, 0,
       "61 upper and 61 lower points, but 1 point follows"},
      {"lednicer: huge counts", "NAME\n2 1e14\n0 0\n1 0\n", "", 0, 0,
       "announces 2 upper and 1e14 lower points"},
      {"empty", "", "", 0, 0, "is empty"},
      {"only a byte order mark", "\xEF\xBB\xBF", "", 0, 0, "is empty"},
      {"name only", "NACA 2412\n\n", "", 0, 0, "no point line"},
      {"no point line", "x y\n1 2 3\n1;2\n", "", 0, 0, "no point line"},
      {"one point", "NAME\n1 0\n", "", 0, 0, "only 1 point"},
      {"one point, then a word", "NAME\n1 0\n0 zero\n1 0\n", "", 0, 0,
       "only 1 point; a section needs at least two (the points end at line 3"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AirfoilFile file = ReadAirfoilFile(c.bytes);
    EXPECT_EQ(file.accepted, !c.text.empty()) << file.refusal;
    EXPECT_EQ(file.text, c.text);
    EXPECT_EQ(file.ignoredLines, c.ignoredLines);
    EXPECT_EQ(file.firstIgnoredLine, c.firstIgnoredLine);
    // An empty string is found at position 0 of any text, so this passes for accepted rows; the
    // next check is the one that requires their reason to be empty.
    EXPECT_NE(file.refusal.find(c.refusal), std::string::npos) << file.refusal;
    EXPECT_EQ(file.refusal.empty(), file.accepted);
    // The window's reason says the same in Japanese: no English word is left in it (a
    // single letter names a coordinate).
    const AirfoilFile japanese = ReadAirfoilFile(c.bytes, Language::Japanese);
    EXPECT_EQ(japanese.accepted, file.accepted);
    EXPECT_EQ(japanese.refusal.empty(), file.accepted);
    // Compares against the ASCII range, so the bytes of a multibyte Japanese character never count
    // as letters, whether char is signed or not.
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    // Looks for two neighbouring lowercase letters, the least that could belong to an English
    // word; reaching the end means there are none.
    EXPECT_EQ(std::adjacent_find(japanese.refusal.begin(), japanese.refusal.end(),
                                 [&](char a, char b) { return lower(a) && lower(b); }),
              japanese.refusal.end())
        << japanese.refusal;
  }
}

// A Selig file of n equal points, each line " x 0" in the text; x has `decimals` decimals.
std::string SeligFile(int n, int decimals = 1) {
  std::string file = "NAME\n";
  // With 26 decimals a line here has 30 characters; the space the reader puts in front makes it 31
  // in the text.
  for (int i = 0; i < n; ++i) file += "0." + std::string(static_cast<std::size_t>(decimals), '5') + " 0\n";
  return file;
}

TEST(AirfoilFile, TheBoxLimitsRefuseWhatItCouldNotHold) {
  // The box reads 1000 lines: one point more would be cut off without a word.
  EXPECT_TRUE(ReadAirfoilFile(SeligFile(1000)).accepted);
  // At one decimal the text stays far below the character limit (1000 lines of 6 characters and
  // 999 breaks are 7998), so only the number of points can cause this refusal.
  const AirfoilFile tooMany = ReadAirfoilFile(SeligFile(1001));
  EXPECT_FALSE(tooMany.accepted);
  EXPECT_NE(tooMany.refusal.find("1001 points"), std::string::npos) << tooMany.refusal;
  EXPECT_NE(tooMany.refusal.find("at most 1000"), std::string::npos) << tooMany.refusal;

  // The box holds 32767 characters, a CR LF counting two: 993 lines of 31 characters
  // (" 0." + 26 decimals + " 0") are 993 * 31 + 992 * 2 = 32767.
  const AirfoilFile full = ReadAirfoilFile(SeligFile(993, 26));
  ASSERT_TRUE(full.accepted) << full.refusal;
  EXPECT_EQ(full.text.size(), 32767u);
  // The extra point adds a CR LF and " 1 0", 2 + 4 characters, hence 32773. With 994 points the
  // line limit is not reached, so the refusal comes from the length alone.
  const AirfoilFile over = ReadAirfoilFile(SeligFile(993, 26) + "1 0\n");
  EXPECT_FALSE(over.accepted);
  EXPECT_NE(over.refusal.find("32773 characters"), std::string::npos) << over.refusal;
  EXPECT_NE(over.refusal.find("at most 32767"), std::string::npos) << over.refusal;
}

// Only the very first line decides, after a byte order mark if there is one. A blank first line
// gives false, although ReadAirfoilFile itself skips blank lines ahead of the points.
TEST(AirfoilFile, StartsWithPointLine) {
  EXPECT_TRUE(StartsWithPointLine("1 0\n0 0\n"));
  EXPECT_TRUE(StartsWithPointLine("\xEF\xBB\xBF 1\t0"));
  EXPECT_FALSE(StartsWithPointLine("NACA 2412\n1 0\n0 0\n"));
  EXPECT_FALSE(StartsWithPointLine("\n1 0\n"));
  EXPECT_FALSE(StartsWithPointLine(""));
}

// MendedPaste returns nothing when the paste should go in as it is, which has two causes: the text
// is already plain, or the reader refuses it. Otherwise it returns the text in the reader's form.
TEST(AirfoilFile, PastesAreMendedOnlyWhenTheBoxWouldMisreadThemAndTheReaderCanRead) {
  struct Case {
    const char* name;
    std::string pasted;
    std::optional<std::string> mended;
  };
  // The first row shows how much plain text may vary: mixed line breaks, several blanks between
  // numbers and lines without a leading space are all left alone.
  const Case cases[] = {
      {"plain text stays", " 1.0000000 0.0000000\r\n 0.5 0.1\n0   0", std::nullopt},
      {"a single plain line stays", "0.5 0.1", std::nullopt},
      {"a final line break goes", "1 0\r\n0 0.1\r\n1 -0.1\r\n", " 1 0\r\n 0 0.1\r\n 1 -0.1"},
      {"a name line goes", "NACA 2412\n1 0\n0 0.1\n1 -0.1", " 1 0\r\n 0 0.1\r\n 1 -0.1"},
      {"tab-separated values get spaces", "1\t0\n0\t0.1\n1\t-0.1", " 1 0\r\n 0 0.1\r\n 1 -0.1"},
      {"a blank line between points goes", "1 0\n\n0 0.1", " 1 0\r\n 0 0.1"},
      {"words the reader refuses stay", "hello world", std::nullopt},
      {"one number stays", "0.5", std::nullopt},
      {"three columns stay", "1 0 0\n0 0 0\n1 0 0", std::nullopt},
      {"an empty paste stays", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MendedPaste(c.pasted), c.mended);
  }
  // Plain is narrower than readable: a tab or comma between the numbers, or a final line break, is
  // enough to fail, though IsPointLine takes both separators.
  EXPECT_TRUE(IsPlainCoordinateText(" 1 0\r\n 0.5 -.25"));
  EXPECT_FALSE(IsPlainCoordinateText("1\t0"));
  EXPECT_FALSE(IsPlainCoordinateText("1,0"));
  EXPECT_FALSE(IsPlainCoordinateText("1 0\n"));
}

// A German desktop's decimal comma changes neither how a file is read nor how a section is written.
TEST(AirfoilFile, GermanLocaleChangesNothing) {
  // Written before the locale changes, as the reference for the same section written under the
  // German one.
  const std::string sectionInC = NacaCoordinateText(*ParseNacaCode("2412").section, 10, true);
  // A null argument only asks for the current locale. The name is copied into a string because a
  // later setlocale call may overwrite the storage it points to.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // A default-constructed std::locale is a copy of the global one at this moment, so it has to be
  // taken before the switch.
  const std::locale previousCpp;
  // On failure setlocale changes nothing, so leaving the test here leaves nothing to restore.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locale de_DE.UTF-8 is missing";
  std::locale::global(std::locale("de_DE.UTF-8"));
  // Results are only collected while the German locale is in force and checked after it is undone,
  // so no failing check can leave it set for later tests.
  const AirfoilFile file = ReadAirfoilFile("Dicke 12,0 %\n1,0\n0.5 0.1\n0,0\n");
  const bool decimalCommas = IsPointLine("0,5 0,1");
  const std::string half = CoordinateNumberText(-0.5);
  const std::string section = NacaCoordinateText(*ParseNacaCode("2412").section, 10, true);
  // Setting a named C++ locale also sets the C locale, so the C one is restored after it, by its
  // own name.
  std::locale::global(previousCpp);
  std::setlocale(LC_ALL, previousC.c_str());

  EXPECT_EQ(file.text, " 1 0\r\n 0.5 0.1\r\n 0 0");  // a comma separates x and y
  EXPECT_FALSE(decimalCommas);
  EXPECT_EQ(half, "-.5000000");
  EXPECT_EQ(section, sectionInC);
}

// The gap between the first and last point is measured against the section's extent in x, and only
// more than a tenth is marked. From 0.06 to -0.0601 is 0.1201 of a chord of 1, shown as 0.12;
// exactly 0.1 passes.
TEST(AirfoilFile, PointsThatEndFarFromWhereTheyBeganAreMarked) {
  struct Case {
    const char* name;
    std::string bytes;
    int line;           // of the last point, 0 when the section comes back
    const char* share;  // of the chord
  };
  const Case cases[] = {
      {"closed", "NAME\n1 0\n0 0.05\n1 0\n", 0, ""},
      {"a thick trailing edge, open", "NAME\n1 0.02\n0 0\n1 -0.02\n", 0, ""},
      {"a tenth of the chord exactly", "NAME\n1 0.05\n0 0\n1 -0.05\n", 0, ""},
      {"just beyond a tenth", "NAME\n1 0.06\n0 0\n1 -0.0601\n", 4, "0.12"},
      // The upper surface only: the reader stopped at a line of dots before the lower one.
      {"half a section", "NAME\n1.0000 0.0022\n0.5000 0.1040\n0.0125 0.0487\n0.0000 ......\n0 0\n", 4,
       "1.00"},
      // Lednicer: the last point is the lower surface's trailing edge, and its line is the file's.
      {"lednicer, closed", "NAME\n2. 2.\n\n0 0\n1 0\n\n0 0\n1 0\n", 0, ""},
      {"lednicer, lower surface cut short", "NAME\n3. 2.\n0 0\n0.5 0.1\n1 0\n0 0\n0.3 -0.05\n", 7, "0.70"},
      {"a chord far from 1", "NAME\n100 0\n0 5\n50 -3\n", 4, "0.50"},
      {"no extent in x", "NAME\n0 0\n0 1\n", 0, ""},
  };
  for (const Case& c : cases) {
    const AirfoilFile file = ReadAirfoilFile(c.bytes);
    ASSERT_TRUE(file.accepted) << c.name << ": " << file.refusal;
    EXPECT_EQ(file.openEndLine, c.line) << c.name;
    if (c.line > 0) {
      EXPECT_EQ(ChordShareText(file.openEndHundredths), c.share) << c.name;
    }
  }
  // The share is held in whole hundredths, so 5 needs a padding zero to read 0.05, and values
  // above one chord are written out in full.
  EXPECT_EQ(ChordShareText(5), "0.05");
  EXPECT_EQ(ChordShareText(1234), "12.34");
}

// The files of the public airfoil collection, read in one go: which of them end far from where
// they began. Skipped where the collection is not at hand.
TEST(AirfoilFile, TheCollectionsFilesThatMayBeIncomplete) {
  // Nothing also comes back when unpacking fails, but then ReadAirfoilCollection has already
  // recorded a failure for this test.
  const auto collection = ReadAirfoilCollection();
  if (!collection) GTEST_SKIP() << "the airfoil collection is not here";
  int files = 0;
  std::vector<std::string> open;
  for (const CollectionFile& file : *collection) {
    ++files;
    if (ReadAirfoilFile(file.bytes).openEndLine > 0) open.push_back(file.name);
  }
  // binary_search needs sorted names; the collection comes sorted by name and the loop keeps that
  // order.
  const auto has = [&](const char* name) { return std::binary_search(open.begin(), open.end(), name); };
  // Pins the size of the archive, so a collection with files added or lost fails here.
  EXPECT_EQ(files, 1089);
  EXPECT_TRUE(has("naca23021.dat"));
  for (const char* sound : {"clarky.dat", "e387.dat", "naca2412.dat"}) EXPECT_FALSE(has(sound)) << sound;
  std::string list;
  for (const std::string& name : open) list += " " + name;
  // The full list is printed for reading only; the checks above cover just the few files named
  // there.
  std::cout << open.size() << " of " << files << " files may be incomplete:" << list << "\n";
}

}  // namespace
}  // namespace ribnest
