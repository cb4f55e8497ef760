// ExportSvg: checks the panel settings, asks once for a file name, writes the drawn rib as the root
// file and then each further rib of the tapered panel, redrawn at its own chord.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "app/program.h"
#include "base/number_format.h"
#include "base/texts.h"
#include "export/svg_writer.h"
#include "rib/free_spar.h"

namespace ribnest {
namespace {

constexpr const char* kSaveDialogTitle = RIBNEST_TEXT("名前を付けて保存");
const Warning kTipAboveRootWarning{
    RIBNEST_TEXT("翼端の翼弦長(X最小値)は，X座標最大値より小さくしてください。"),
    "the tip chord must not be larger than the root chord"};
const Warning kNoCountWarning{RIBNEST_TEXT("リブの数を入力してください。（15以下）"),
                              "a tip chord needs the number of ribs, 15 or less"};
const Warning kCountTooLargeWarning{RIBNEST_TEXT("リブの数を15以下にしてください。"),
                                    "the number of ribs must be 15 or less"};
constexpr const char* kFileWrittenNote = "を出力しました。";  // after the names: a pattern of the catalogue
constexpr const char* kFinishedNote = RIBNEST_TEXT("svgファイルの出力が終了しました。");
constexpr const char* kNoNumberNote =
    RIBNEST_TEXT("リブが薄いため番号を付けませんでした。");  // too thin for its number
constexpr int kMaxRibCount = 15;

bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string WrittenNote(const std::vector<std::string>& files) {
  std::string note;
  for (const std::string& file : files) note += (note.empty() ? "" : "\n") + file;
  return note + kFileWrittenNote;
}

void Program::ExportSvg() {
  if (controls_.LineCount(Ctl::EDIT1) - 1 == 0) return;
  // The additions as they are now, for the whole export: a dialog changed meanwhile sets the next.
  const ExportSettings settings = platform_.CurrentExportSettings();
  UnlabelledRibs.clear();
  PartsNotes.clear();
  ThinWoodWarnings.clear();
  TipChordText = controls_.Text(Ctl::COMBO7);
  RibCountText = controls_.Text(Ctl::EDIT6);

  if (TipAboveRoot(TipChordText, ChordText)) {
    platform_.ShowWarning(kTipAboveRootWarning);
    return;
  }
  const Real count = TextToNumber(RibCountText);
  // A count that does not fit the 16-bit count is far more than 15, with or without a tip chord.
  if (std::nearbyint(count) > 32767 || std::nearbyint(count) < -32768) {
    platform_.ShowWarning(kCountTooLargeWarning);
    return;
  }
  RibCount = RoundToInt16(count);
  if (!TipChordText.empty() && RibCount == 0) {
    platform_.ShowWarning(kNoCountWarning);
    return;
  }
  if (!TipChordText.empty() && RibCount > kMaxRibCount) {
    platform_.ShowWarning(kCountTooLargeWarning);
    return;
  }

  const std::optional<std::string> chosen =
      platform_.AskSaveFileName({kSaveDialogTitle, "save.svg", "(*.svg)"});
  if (chosen) {
    ExportBaseName = *chosen;
    // Only the lower-case extension is taken off: "wing.SVG" becomes "wing.SVG.svg".
    if (EndsWith(ExportBaseName, ".svg")) ExportBaseName.resize(ExportBaseName.size() - 4);
    WrittenOutputs outputs;
    // Whatever stops the export, the files staged are put in place or, on an exception, dropped:
    // none is left half done.
    struct StagedGuard {
      Platform& platform;
      std::vector<PendingOutput>& pending;
      std::size_t& staged;
      std::optional<ExportFileList>& list;
      ~StagedGuard() {
        platform.DiscardFiles();
        pending.clear();
        staged = 0;
        list.reset();
      }
    } guard{platform_, pendingOutputs_, stagedFiles_, exportList_};
    ExportFileList list(platform_.Files(), ExportBaseName);
    if (settings.formats.AnyFile() || settings.panel.Any() || list.Found())
      exportList_.emplace(std::move(list));
    bool completed = ExportPanel(settings, outputs);
    // The ribs' files go in place before the sheets are laid out, which the user may follow.
    completed = CommitExportFiles() && completed;
    if (completed) {
      const PanelResult panel = WritePanelOutputs(settings, outputs);
      // A stopped or refused nesting leaves no sheets: the old ones of this name go as well.
      if (panel != PanelResult::Failed) RemoveStaleOutputs(outputs);
      completed = panel == PanelResult::Written || panel == PanelResult::Cancelled;
    }
    // The picture and the lists keep showing the last rib written, but a redraw from here on
    // draws the root chord the user selected.
    ChordText = controls_.Text(Ctl::COMBO1);
    if (!completed) return;
  }
  // The root rib has no note of its own; a number it could not carry is told here.
  const bool rootUnlabelled = chosen && !UnlabelledRibs.empty() && UnlabelledRibs.front() == ExportBaseName;
  std::string note = kFinishedNote;
  if (rootUnlabelled) note += "\n" + ExportBaseName + ".svg: " + kNoNumberNote;
  if (chosen)
    for (const std::string& thin : ThinWoodWarnings)
      if (thin.starts_with(ExportBaseName + ".svg: ")) note += "\n" + thin;
  if (chosen && !PartsNotes.empty() && PartsNotes.front().file == ExportBaseName + ".svg")
    note += PartsNoteText(PartsNotes.front());
  platform_.ShowMessage("", note, MessageIcon::Information);
}

bool Program::ExportPanel(const ExportSettings& settings, WrittenOutputs& outputs) {
  // The root file holds the rib as last drawn; nothing is rescaled or redrawn for it.
  ExportFileName = ExportBaseName + ".svg";
  std::vector<std::string> written;
  PanelRibs.clear();
  PanelRibNames.clear();
  outputs.ribDxf = settings.formats.dxf;
  outputs.ribSvgMm = settings.formats.svgMm;
  if (!WriteExportFile() || !WriteRibDrawings(settings, 0, written)) return false;
  NoteThinWood(settings);  // told in the closing note, the root rib having no note of its own

  ChordMm = Single(TextToNumber(ChordText));
  if (RibCount <= 1) return true;
  ChordStep = Single((static_cast<Real>(TextToNumber(ChordText)) - TextToNumber(TipChordText)) / RibCount);
  platform_.PrintOnForm(NumberText(RibCount) + " \r\n");

  RibIndex = 1;
  do {
    ExportFileName = ExportBaseName + "-" + TrimBlanks(NumberText(RibIndex)) + ".svg";
    // Each chord is the previous one, as read back from its text into a single, less the step.
    ChordText = TrimBlanks(NumberText(static_cast<double>(ChordMm) - static_cast<double>(ChordStep)));
    ScaleCoordinates();
    DrawRib();
    written = {ExportFileName};
    const std::size_t unlabelled = UnlabelledRibs.size();
    const std::size_t partsNotes = PartsNotes.size();
    if (!WriteExportFile() || !WriteRibDrawings(settings, static_cast<int>(RibIndex), written)) return false;
    std::string note = WrittenNote(written);
    if (UnlabelledRibs.size() > unlabelled) note += std::string("\n") + kNoNumberNote;
    if (const std::string thin = NoteThinWood(settings); !thin.empty()) note += "\n" + thin;
    if (PartsNotes.size() > partsNotes) note += PartsNoteText(PartsNotes.back());
    if (!ShowExportNote(note)) return false;
    if (!Service()) return false;  // the window was closed: stop between two files
    RibIndex = Single(static_cast<Real>(RibIndex) + 1);
  } while (RibIndex <= RibCount);
  outputs.seriesRibs = RibCount;
  return true;
}

std::string Program::NoteThinWood(const ExportSettings& settings) {
  if (Notches.empty() || settings.minWebCmm <= 0) return "";
  // The measure reads only the outline and the notches' sides, so only they are rounded to
  // hundredths; the rest are checked to be writable, as a rib that cannot be written gets no note.
  std::vector<bool> measured(static_cast<std::size_t>(std::max(SegCount, 0)) + 2, false);
  for (const DrawnNotch& notch : Notches)
    for (const int i : {notch.firstSegment, notch.firstSegment + 1})
      if (i >= 1 && i <= SegCount) measured[static_cast<std::size_t>(i)] = true;
  const auto writable = [](float v) { return std::fabs(v) <= 1e12f || Hundredths(v).has_value(); };
  std::vector<SegmentCmm> segments(static_cast<std::size_t>(std::max(SegCount, 0)));
  std::uint32_t endX = 0, endY = 0;  // the bits of the last rounded segment's end
  bool measuredEnd = false;
  for (int i = 1; i <= SegCount; ++i) {
    SegmentCmm& segment = segments[static_cast<std::size_t>(i - 1)];
    segment.layer = SegKind[i];
    if (segment.layer != Layer::Outline && !measured[static_cast<std::size_t>(i)]) {
      if (!writable(SegX1[i]) || !writable(SegY1[i]) || !writable(SegX2[i]) || !writable(SegY2[i])) return "";
      measuredEnd = false;
      continue;
    }
    // The outline runs on from segment to segment: a start with the very bits of the last end
    // measured takes that end's hundredths.
    const bool runsOn = i > 1 && measuredEnd && std::bit_cast<std::uint32_t>(SegX1[i]) == endX &&
                        std::bit_cast<std::uint32_t>(SegY1[i]) == endY;
    if (runsOn) {
      segment.from = segments[static_cast<std::size_t>(i - 2)].to;
    } else {
      const auto x1 = Hundredths(SegX1[i]), y1 = Hundredths(SegY1[i]);
      if (!x1 || !y1) return "";
      segment.from = {*x1, *y1};
    }
    const auto x2 = Hundredths(SegX2[i]), y2 = Hundredths(SegY2[i]);
    if (!x2 || !y2) return "";
    segment.to = {*x2, *y2};
    endX = std::bit_cast<std::uint32_t>(SegX2[i]);
    endY = std::bit_cast<std::uint32_t>(SegY2[i]);
    measuredEnd = true;
  }
  std::string note;
  for (const ThinWood& thin : FindThinWood(segments, Notches, settings.minWebCmm)) {
    ThinWoodWarnings.push_back(ExportFileName + ": " + ThinWoodText(thin));
    note += (note.empty() ? "" : "\n") + ThinWoodWarnings.back();
  }
  return note;
}

void Program::WriteSvgFile() {
  const SvgLastSegment last =
      WriteSvgDocument({RibX, RibY, PointCount, SegX1, SegY1, SegX2, SegY2, SegCount}, SvgDocument);
  SvgX1Text = last.x1;
  SvgX2Text = last.x2;
  SvgY1Text = last.y1;
  SvgY2Text = last.y2;
}

bool Program::WriteExportFile() {
  SvgDocument.clear();
  WriteSvgFile();
  return PutExportFile(ExportFileName, SvgDocument);
}

bool Program::PutExportFile(const std::string& path, const std::string& bytes) {
  if (stagedFiles_ >= StagedReplacement::kMostFiles && !CommitExportFiles()) return false;
  const bool staged = platform_.StageFile(path, bytes);
  pendingOutputs_.push_back({path, {}});
  ++stagedFiles_;
  // The files staged before it go in place, then this one's failure is told.
  return staged ? true : (CommitExportFiles(), false);
}

bool Program::ShowExportNote(const std::string& note) {
  pendingOutputs_.push_back({{}, note});
  return platform_.NotesWaitForTheUser() ? CommitExportFiles() : true;
}

bool Program::CoverWithList(const std::vector<PendingOutput>& pending) {
  std::vector<std::string> paths;
  for (const PendingOutput& output : pending)
    if (!output.path.empty()) paths.push_back(output.path);
  const ReplaceResult listed = exportList_->Cover(paths);
  if (listed.Written()) return true;
  // Files put in place without the list naming them could not be removed by the next export.
  platform_.DiscardFiles();
  stagedFiles_ = 0;
  platform_.ShowMessage(kWarningCaption,
                        FileListPath(ExportBaseName) + "を出力できませんでした。\n" + listed.reason,
                        MessageIcon::Stop);
  return false;
}

bool Program::CommitExportFiles() {
  std::vector<PendingOutput> pending;
  pending.swap(pendingOutputs_);
  if (exportList_ && stagedFiles_ > 0 && !CoverWithList(pending)) return false;
  const std::vector<CommittedFile> results =
      stagedFiles_ > 0 ? platform_.CommitFiles() : std::vector<CommittedFile>();
  stagedFiles_ = 0;
  if (exportList_)
    for (const CommittedFile& file : results)
      if (file.result.Written()) exportList_->PutInPlace(file.path);
  std::size_t next = 0;
  for (const PendingOutput& output : pending) {
    if (output.path.empty()) {
      platform_.ShowMessage("", output.note, MessageIcon::Information);
      continue;
    }
    // A commit reports files as far as the first that failed; nothing after it was put in place.
    const ReplaceResult result =
        next < results.size() ? results[next++].result : ReplaceResult{ReplaceResult::Outcome::Kept, ""};
    switch (result.outcome) {
      case ReplaceResult::Outcome::Replaced:
        continue;
      case ReplaceResult::Outcome::NotFlushed:
        // The file is whole and in place; the export goes on, but the user should know that a
        // power cut could still lose its name.
        platform_.ShowMessage(kWarningCaption, output.path + kNotFlushedWarning + result.reason,
                              MessageIcon::Stop);
        continue;
      case ReplaceResult::Outcome::Kept:
        break;
    }
    // The file is left as it was; the files completed before it and the coordinate text stay.
    platform_.ShowMessage(kWarningCaption, output.path + "を出力できませんでした。\n" + result.reason,
                          MessageIcon::Stop);
    return false;
  }
  return true;
}

}  // namespace ribnest
