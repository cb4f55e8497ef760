// Fuzz target: parsing arbitrary coordinate text and scaling it to an arbitrary chord text.
//   input: chord text, NUL, coordinate text (which may hold further NULs)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/memory_form.h"
#include "app/program.h"
#include "base/lines.h"
#include "base/number_format.h"
#include "fixed_field.h"
#include "fuzz_input.h"

namespace ribnest::fuzz {
namespace {

constexpr int kMaxPoints = 1000;
constexpr std::size_t kPointArraySize = 2001;

void CheckScaled(const Program& program, const MemoryForm& form) {
  FUZZ_CHECK(program.RibX.size() == kPointArraySize && program.RibY.size() == kPointArraySize);
  FUZZ_CHECK(std::isfinite(program.ChordMm) && std::isfinite(program.RibYMax) && program.RibYMax >= 0);
  const int n = std::max<int>(program.PointCount, 1);
  for (int i = 1; i <= n; ++i) {
    FUZZ_CHECK(std::isfinite(program.RibX[i]) && std::isfinite(program.RibY[i]));
    FUZZ_CHECK(program.RibY[i] >= 0);  // measured down from the highest point
  }
  // One list line per point, each ending with CR LF.
  const std::string xs = form.Text(Ctl::EDIT2), ys = form.Text(Ctl::EDIT3);
  const std::vector<std::string_view> xLines = SplitLines(xs), yLines = SplitLines(ys);
  FUZZ_CHECK(static_cast<int>(xLines.size()) == n + 1 && xLines.back().empty());
  FUZZ_CHECK(static_cast<int>(yLines.size()) == n + 1 && yLines.back().empty());
  // Each line: the point's number right-aligned in three places and a blank (the thousandth does
  // not fit and takes the overflow form), then the value's field, by the second route.
  for (int i = 1; i <= n; ++i) {
    const std::string number = i < 1000 ? std::string(i < 10    ? 2
                                                      : i < 100 ? 1
                                                                : 0,
                                                      ' ') +
                                              std::to_string(i) + " "
                                        : "% " + std::to_string(i) + " ";
    for (const auto& [line, value] :
         {std::pair{xLines[i - 1], program.RibX[i]}, {yLines[i - 1], program.RibY[i]}}) {
      FUZZ_CHECK(line.starts_with(number));
      CheckField(line.substr(number.size()), value, 4, 2);
    }
  }
}

}  // namespace
}  // namespace ribnest::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ribnest;
  using namespace ribnest::fuzz;
  const std::vector<std::string> fields = SplitFields(data, size, 2);

  MemoryForm form;  // not attached: typing raises no notification, the steps are called directly
  Program program(form, form);
  program.Start();
  const std::string xsAtStart = form.Text(Ctl::EDIT2), ysAtStart = form.Text(Ctl::EDIT3);
  const std::vector<float> ribXAtStart = program.RibX;
  const float chordAtStart = program.ChordMm;

  form.Type(Ctl::EDIT1, fields[1]);  // the box keeps at most 32767 characters
  program.ChordText = fields[0];
  program.ParseCoordinates();
  program.ScaleCoordinates();

  const std::string text = form.Text(Ctl::EDIT1);
  const int lines = LineCount(text);
  FUZZ_CHECK(program.PointCount == std::min(lines, kMaxPoints));
  FUZZ_CHECK(program.CoordLines.size() == kMaxPoints + 1);
  FUZZ_CHECK(program.AirfoilX.size() == kPointArraySize && program.AirfoilY.size() == kPointArraySize);
  for (std::size_t i = 0; i < kPointArraySize; ++i) {
    FUZZ_CHECK(std::isfinite(program.AirfoilX[i]) && std::isfinite(program.AirfoilY[i]));
    if (i == 0 || static_cast<int>(i) > program.PointCount) {
      FUZZ_CHECK(program.AirfoilX[i] == 0 && program.AirfoilY[i] == 0);
    }
  }

  if (lines == 1) {
    // A single line leaves the lists, the scaled points and the chord as they were.
    FUZZ_CHECK(form.Text(Ctl::EDIT2) == xsAtStart && form.Text(Ctl::EDIT3) == ysAtStart);
    FUZZ_CHECK(program.RibX == ribXAtStart && program.ChordMm == chordAtStart);
  } else {
    FUZZ_CHECK(program.ChordMm == Single(TextToNumber(fields[0])));
    CheckScaled(program, form);
  }

  // Parsing and scaling again give the same numbers: nothing is left over from the last run.
  const std::vector<float> airfoilX = program.AirfoilX, airfoilY = program.AirfoilY;
  const std::vector<float> ribX = program.RibX, ribY = program.RibY;
  program.ParseCoordinates();
  program.ScaleCoordinates();
  FUZZ_CHECK(program.AirfoilX == airfoilX && program.AirfoilY == airfoilY);
  FUZZ_CHECK(program.RibX == ribX && program.RibY == ribY);
  return 0;
}
