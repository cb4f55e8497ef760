// Fuzz target: a whole rib drawn and written as SVG, and optionally exported as a panel, from
// arbitrary coordinate text, chord, cut and count texts and arbitrary planking and spar choices.
//   input: chord, NUL, EDIT4 (leading-edge cut), NUL, EDIT5 (aileron cut), NUL, EDIT6 (rib count),
//          NUL, option bytes, NUL, coordinate text (which may hold further NULs)
//   option bytes: [0] bit 0..2 CHECK1..CHECK3 ticked, bit 3 export the panel, bit 4 with DXF,
//                 true-scale SVG and rib numbers;
//                 [1..5] COMBO2..COMBO6 and [6] COMBO7: 0 selects nothing, k selects item k - 1
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/memory_form.h"
#include "app/program.h"
#include "base/lines.h"
#include "base/text_helpers.h"
#include "drawing/drawing.h"
#include "drawing/parts.h"
#include "export/drawing_files.h"
#include "fuzz_input.h"
#include "sheets/convex.h"

namespace ribnest::fuzz {
namespace {

// The most segments one rib can have: 999 outline segments, two cut lines, three per spar, and
// for each of the four planking lines at most one point per 20 of the picture's 32768 columns that
// a scan can reach (1639 points), joined by 1638 segments, plus a closing piece on the three
// check-box lines.
constexpr int kPlankingPoints = (PictureImage::kLimit + 19) / 20;
constexpr int kMostSegments = 999 + 2 + 4 * 3 + (kPlankingPoints - 1) + 3 * kPlankingPoints;

// Keeps the documents in memory instead of writing files.
class FuzzForm : public MemoryForm {
 public:
  bool StageFile(const std::string& path, const std::string& bytes) override {
    documents.push_back(bytes);
    staged.push_back({path, {}});
    return true;
  }
  std::vector<CommittedFile> CommitFiles() override { return std::exchange(staged, {}); }
  std::vector<std::string> documents;
  std::vector<CommittedFile> staged;
};

// A coordinate as the writer puts it: two decimals within "####.##" (a minus sign taking one of
// the four places), or the overflow form "%" followed by the general text.
bool IsCoordinate(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == '%') return text.size() >= 3 && (text[1] == ' ' || text[1] == '-');
  const bool negative = text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  const std::size_t point = digits.find('.');
  if (point == std::string_view::npos || point == 0 || digits.size() != point + 3) return false;
  if (point > (negative ? 3u : 4u)) return false;
  return std::all_of(digits.begin(), digits.begin() + point, IsAsciiDigit) &&
         IsAsciiDigit(digits[point + 1]) && IsAsciiDigit(digits[point + 2]);
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// Checks the document's structure and returns the number of its line elements.
int CheckDocument(const std::string& document) {
  FUZZ_CHECK(document.size() >= 2 && document.compare(document.size() - 2, 2, "\r\n") == 0);
  std::vector<std::string_view> lines;
  std::string_view rest(document);
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos);
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  FUZZ_CHECK(lines.size() >= 8);
  FUZZ_CHECK(lines[0] == "<svg");
  FUZZ_CHECK(lines[1] == " xmlns=\"http://www.w3.org/2000/svg\"");
  FUZZ_CHECK(lines[2] == " xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
  FUZZ_CHECK(lines[3] == " version=\"1.1\"");
  FUZZ_CHECK(lines[4].starts_with(" width=\"") && lines[4].ends_with("\""));
  FUZZ_CHECK(IsWholeNumber(lines[4].substr(8, lines[4].size() - 9)));
  FUZZ_CHECK(lines[5].starts_with(" height=\"") && lines[5].ends_with("\">"));
  FUZZ_CHECK(IsWholeNumber(lines[5].substr(9, lines[5].size() - 11)));
  FUZZ_CHECK(lines.back() == "</svg>");
  constexpr std::string_view kNames[] = {"<line x1=\"", "\" x2=\"", "\" y1=\"", "\" y2=\""};
  constexpr std::string_view kTail = "\" stroke=\"black\" stroke-width=\"1\"/>";
  for (std::size_t i = 6; i + 1 < lines.size(); ++i) {
    std::string_view element = lines[i];
    for (std::size_t k = 0; k < 4; ++k) {
      FUZZ_CHECK(element.starts_with(kNames[k]));
      element.remove_prefix(kNames[k].size());
      const std::size_t quote = element.find('"');
      FUZZ_CHECK(quote != std::string_view::npos && IsCoordinate(element.substr(0, quote)));
      element.remove_prefix(quote);
    }
    FUZZ_CHECK(element == kTail);
  }
  return static_cast<int>(lines.size()) - 7;
}

void CheckSegmentList(const Program& program, bool drawn) {
  const std::size_t size = program.SegX1.size();
  FUZZ_CHECK(program.SegY1.size() == size && program.SegX2.size() == size && program.SegY2.size() == size);
  FUZZ_CHECK(program.SegCount >= 0 && static_cast<std::size_t>(program.SegCount) < size);
  FUZZ_CHECK(program.SegCount <= kMostSegments);
  if (drawn) FUZZ_CHECK(program.SegCount >= program.PointCount - 1);
  for (std::size_t i = 0; i < size; ++i) {
    const bool used = i >= 1 && static_cast<int>(i) <= program.SegCount;
    for (const std::vector<float>* list : {&program.SegX1, &program.SegY1, &program.SegX2, &program.SegY2}) {
      FUZZ_CHECK(std::isfinite((*list)[i]));
      if (!used) FUZZ_CHECK((*list)[i] == 0);  // the list is created anew for every drawing
    }
  }
}

// The parts of the rib with every option: simple contours of whole hundredths, outer ones turning
// one way and holes the other, all inside the rib's box grown by the kerf (a mitred corner reaches
// out twice as far as the half kerf the contour moves).
void CheckParts(const Program& program, const std::vector<SegmentCmm>& segments, const Drawing& lines) {
  PartSettings settings;
  settings.insetPlanking = true;
  settings.holes = true;
  settings.kerfCmm = 20;
  const RibParts parts =
      MakeParts(RibLinesOf(segments, program.LeCutMm > 0, program.AileronCutMm > 0), settings);
  const Drawing drawing = PartsDrawing(parts, lines);
  for (const Part& part : parts.parts) {
    FUZZ_CHECK(part.outer.size() >= 3);
    FUZZ_CHECK(TwiceArea(part.outer) > 0);
    for (const PolygonCmm& hole : part.holes) FUZZ_CHECK(hole.size() >= 3 && TwiceArea(hole) < 0);
  }
  for (const Path& path : drawing.paths)
    for (const PointCmm& p : path.points) {
      const std::int64_t k = settings.kerfCmm;
      FUZZ_CHECK(p.x >= lines.originXCmm - k && p.x <= lines.originXCmm + lines.widthCmm + k);
      FUZZ_CHECK(p.y >= lines.originYCmm - k && p.y <= lines.originYCmm + lines.heightCmm + k);
    }
  FUZZ_CHECK(parts.holeAreaCmm2 >= 0 && parts.holeAreaCmm2 <= parts.woodAreaCmm2);
  FUZZ_CHECK(DxfDocument(drawing).ends_with("  0\r\nEOF\r\n"));
}

// The drawing of the DXF and true-scale SVG files holds every segment that is more than a point,
// once, and nothing outside its box; a rib number stays inside the box too.
void CheckDrawing(const Program& program, bool label) {
  const std::optional<std::vector<SegmentCmm>> segments = program.SegmentsCmm();
  if (!segments) return;  // coordinates beyond what a drawing holds: the export refuses them
  FUZZ_CHECK(static_cast<int>(segments->size()) == program.SegCount);
  Drawing drawing = RibDrawing(*segments);
  std::size_t pieces = 0;
  for (const Path& path : drawing.paths) pieces += path.points.size() - (path.closed ? 0 : 1);
  FUZZ_CHECK(pieces ==
             static_cast<std::size_t>(std::count_if(segments->begin(), segments->end(),
                                                    [](const SegmentCmm& s) { return !(s.from == s.to); })));
  if (label) AddRibLabel(drawing, *segments, 15);
  for (const Path& path : drawing.paths) {
    FUZZ_CHECK(path.points.size() >= 2);
    for (const PointCmm& p : path.points) {
      FUZZ_CHECK(p.x >= drawing.originXCmm && p.x <= drawing.originXCmm + drawing.widthCmm);
      FUZZ_CHECK(p.y >= drawing.originYCmm && p.y <= drawing.originYCmm + drawing.heightCmm);
    }
  }
  FUZZ_CHECK(DxfDocument(drawing).ends_with("  0\r\nEOF\r\n"));
  FUZZ_CHECK(TrueScaleSvgDocument(drawing, 10).ends_with("</svg>\n"));
  if (label) CheckParts(program, *segments, RibDrawing(*segments));
}

// The export's list of its files is the one file it writes to the disk: kept in a folder of this
// process's own, and removed before each export, so that no input finds what an earlier one left.
std::string ExportPath() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ribnest-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "rib.files");
  return (folder / "rib.svg").string();
}

void Choose(MemoryForm& form, Ctl combo, unsigned option) {
  const std::vector<std::string>& items = form.Items(combo);
  const unsigned pick = option % (items.size() + 1);
  if (pick > 0) form.Select(combo, items[pick - 1]);
}

}  // namespace
}  // namespace ribnest::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ribnest;
  using namespace ribnest::fuzz;
  const std::vector<std::string> fields = SplitFields(data, size, 6);
  const std::string& chord = fields[0];
  const std::string& options = fields[4];

  FuzzForm form;  // not attached: the steps are called directly, with a chord text of any kind
  Program program(form, form);
  program.Start();

  form.Type(Ctl::EDIT1, fields[5]);
  form.Type(Ctl::EDIT4, fields[1]);
  form.Type(Ctl::EDIT5, fields[2]);
  form.Type(Ctl::EDIT6, fields[3]);
  const unsigned checks = OptionByte(options, 0);
  form.SetChecked(Ctl::CHECK1, (checks & 1) != 0);
  form.SetChecked(Ctl::CHECK2, (checks & 2) != 0);
  form.SetChecked(Ctl::CHECK3, (checks & 4) != 0);
  const Ctl combos[] = {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5, Ctl::COMBO6, Ctl::COMBO7};
  for (std::size_t i = 0; i < std::size(combos); ++i) Choose(form, combos[i], OptionByte(options, i + 1));

  program.ChordText = chord;
  program.ParseCoordinates();
  program.ScaleCoordinates();
  program.DrawRib();
  const bool drawn = !chord.empty() && LineCount(form.Text(Ctl::EDIT1)) > 1;
  CheckSegmentList(program, drawn);

  program.SvgDocument.clear();
  program.WriteSvgFile();
  FUZZ_CHECK(CheckDocument(program.SvgDocument) == std::max(program.SegCount, 1));
  const bool formats = (checks & 16) != 0;
  CheckDrawing(program, formats);

  if ((checks & 8) != 0) {
    // The user closes the window after the third rib's note, which ends the export between two
    // files; a count of thousands of ribs without a tip chord would otherwise be drawn in full.
    int notes = 0;
    form.notesWait = true;  // as in the window: each rib's note comes once its files are in place
    form.onMessage = [&](const MemoryForm::Message& message) {
      // A rib's note may go on with what its parts leave (thin wood, a hole left out).
      if (message.text.find("を出力しました。") != std::string::npos && ++notes == 3) form.Close();
    };
    form.saveAnswers.push_back(ExportPath());
    if (formats) form.exportSettings.formats = OutputFormats{true, true, true, kDefaultStrokeCmm, false, {}};
    program.ExportSvg();
    // Each rib's SVG, then its DXF and true-scale SVG when they are asked for.
    const std::size_t perRib = formats ? 3 : 1;
    FUZZ_CHECK(form.documents.size() <= 4 * perRib);
    for (std::size_t i = 0; i < form.documents.size(); i += perRib) CheckDocument(form.documents[i]);
    CheckSegmentList(program, false);
  }
  return 0;
}
