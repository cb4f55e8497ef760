// Running the program on the in-memory form: the options go in as a user would enter them, the
// export's boxes and files come out as standard output, standard error and the exit status.
#include "cli/run.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "airfoil/airfoil_file.h"
#include "airfoil/naca.h"
#include "app/memory_form.h"
#include "app/program.h"
#include "base/number_format.h"
#include "cli/airfoil_input.h"
#include "cli/errors.h"
#include "cli/progress.h"
#include "cli/text.h"
#include "export/output_formats.h"
#include "rib/sheeting.h"

namespace ribnest::cli {

namespace {

const char* PartWarningEnglish(PartWarning::Kind kind) {
  switch (kind) {
    case PartWarning::Kind::CutInTwo:
      return "is cut in two here";
    case PartWarning::Kind::ThinWeb:
      return "keeps less wood than the least web (--min-web) here";
    case PartWarning::Kind::Sliver:
      return "keeps a sliver of wood narrower than 0.5 mm here";
    case PartWarning::Kind::TabLeftOut:
      return "gets no jig tab here: it would not join the part";
    case PartWarning::Kind::OpeningLeftOut:
      return "gets no round hole or cut-out here: it would leave less wood than the least web (--min-web)";
  }
  return "";
}

}  // namespace

void PrintPartsNotes(const std::vector<PartsNote>& notes, bool quiet) {
  for (const PartsNote& note : notes) {
    if (note.weightSaved && !quiet)
      std::cerr << "ribnest-cli: note: " << Quoted(note.file) << ": the lightening holes save "
                << *note.weightSaved << " of the wood\n";
    for (const PartWarning& warning : note.warnings)
      std::cerr << "ribnest-cli: warning: " << Quoted(note.file) << ": x " << MillimetreText(warning.xCmm)
                << " mm: " << (warning.aileron ? "the aileron part " : "the rib ")
                << PartWarningEnglish(warning.kind) << "; its parts are written all the same\n";
  }
}

std::string SheetsSummaryLine(const SheetSummary& sheets) {
  const auto counted = [](int n, const char* one, const char* more) {
    return std::to_string(n) + " " + (n == 1 ? one : more);
  };
  const bool inParts = sheets.parts != sheets.ribs;
  return (inParts ? counted(sheets.parts, "part", "parts") + " of " : std::string()) +
         counted(sheets.ribs, "rib", "ribs") + " on " + counted(sheets.sheets, "sheet", "sheets") + " of " +
         SheetSizeText(sheets.sheet) + " mm; the " + (inParts ? "parts" : "ribs") + " cover " +
         CoveredShareText(sheets) + " of the sheets' area";
}

ExportSettings ExportSettingsOf(const Options& options) {
  ExportSettings settings;
  OutputFormats& formats = settings.formats;
  formats.dxf = options.dxf;
  formats.svgMm = options.svgMm;
  formats.labels = options.labels;
  if (options.stroke)
    formats.strokeCmm = static_cast<int>(ReadLength(*options.stroke, kStrokeRule)->hundredths);
  formats.parts = options.parts;
  formats.partSettings.insetPlanking = options.insetPlanking;
  formats.partSettings.holes = options.holes;
  formats.partSettings.additions = options.additions;
  if (options.holeWeb)
    formats.partSettings.holeWebCmm = ReadLength(*options.holeWeb, kHoleWebRule)->hundredths;
  if (options.kerf) formats.partSettings.kerfCmm = ReadLength(*options.kerf, kKerfRule)->hundredths;
  if (options.sheet) settings.panel.sheet = SheetOf(*ReadSize(*options.sheet, kSheetSideRule));
  if (options.gap) settings.panel.gapCmm = ReadLength(*options.gap, kGapRule)->hundredths;
  if (options.pdf) settings.panel.printPaper = *ReadPaper(*options.pdf);
  if (options.minWeb) settings.minWebCmm = ReadLength(*options.minWeb, kMinWebRule)->hundredths;
  settings.language = Language::English;
  return settings;
}

bool SayRemoval(const std::string& path, const std::string& reason) {
  if (reason.empty())
    std::cerr << "ribnest-cli: removed " << Quoted(path) << ", left by an earlier export\n";
  else
    std::cerr << "ribnest-cli: cannot remove " << Quoted(path) << ": " << reason << '\n';
  return reason.empty();
}

namespace {

// A text of the window's on one line, for a message.
std::string OnOneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The form with the export's dialogs answered from the command line: every file the export writes
// is named on standard output, every warning goes to standard error in English with the window's
// own text after it, and completion notes, which only repeat what standard output already says,
// are dropped.
class CliForm : public MemoryForm {
 public:
  // Each file is named once it is in place; the export's box on a file problem follows.
  std::vector<CommittedFile> CommitFiles() override {
    std::vector<CommittedFile> results = MemoryForm::CommitFiles();
    for (const auto& [path, result] : results) {
      if (result.Written()) std::cout << path << '\n';
      if (result.outcome != ReplaceResult::Outcome::Replaced) {
        SayFileProblem(path, result);
        ++failureBoxesDue;
      }
    }
    return results;
  }

  void ShowWarning(const Warning& warning) override {
    MemoryForm::ShowMessage(kWarningCaption, warning.text, MessageIcon::Stop);
    if (TakeFailureBox()) return;
    std::cerr << "ribnest-cli: " << warning.english << " (" << OnOneLine(warning.text) << ")\n";
    warned = true;
  }

  // The nesting, with its progress on a terminal.
  bool RunLongJob(const std::string& title, const std::function<void(JobProgress&)>& job) override {
    return MemoryForm::RunLongJob(title, [this, &job](JobProgress& progress) {
      RunShowingProgress(progress, job, "nesting the ribs", showsProgress);
    });
  }

  // An earlier export's file that this one replaces by removing it is named on standard error.
  std::string RemoveFile(const std::string& path) override {
    std::string reason = Platform::RemoveFile(path);
    if (!SayRemoval(path, reason)) {
      writeFailed = true;
      ++failureBoxesDue;
    }
    return reason;
  }

  void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) override {
    MemoryForm::ShowMessage(caption, text, icon);
    if (icon != MessageIcon::Stop || TakeFailureBox()) return;
    std::cerr << "ribnest-cli: " << text << '\n';
    warned = true;
  }

  // Writes one of the run's own output files, which is not the export's and so is not listed;
  // "-" is standard output.
  void WriteOutput(const std::string& path, const std::string& bytes) {
    if (path == "-") {
      std::cout << bytes;
      return;
    }
    const ReplaceResult result = Platform::ReplaceFile(path, bytes);
    if (result.outcome != ReplaceResult::Outcome::Replaced) SayFileProblem(path, result);
  }

  bool writeFailed = false;
  bool warned = false;
  bool showsProgress = false;

 private:
  // A file that was not written, or was written but whose folder could not be synced: either is a
  // failure of the run, but only the first leaves the earlier file.
  void SayFileProblem(const std::string& path, const ReplaceResult& result) {
    if (result.Written())
      std::cerr << "ribnest-cli: " << Quoted(path)
                << " was written, but its folder could not be flushed to the disk: " << result.reason << '\n';
    else
      std::cerr << "ribnest-cli: cannot write " << Quoted(path) << ": " << result.reason << '\n';
    writeFailed = true;
  }

  // The boxes after file problems report those problems, one each, which have been said already.
  bool TakeFailureBox() {
    if (failureBoxesDue == 0) return false;
    --failureBoxesDue;
    return true;
  }

  int failureBoxesDue = 0;
};

// The picture as a binary PBM: rows of whole bytes, leftmost pixel in the most significant bit,
// 1 for a drawn pixel.
std::string PortableBitmap(const PictureImage& picture) {
  constexpr int kRowBytes = (PictureImage::kWidth + 7) / 8;
  std::string pbm =
      "P4\n" + std::to_string(PictureImage::kWidth) + " " + std::to_string(PictureImage::kHeight) + "\n";
  const std::size_t header = pbm.size();
  pbm.resize(header + static_cast<std::size_t>(kRowBytes) * PictureImage::kHeight, '\0');
  for (int y = 0; y < PictureImage::kHeight; ++y)
    for (int x = 0; x < PictureImage::kWidth; ++x)
      if (picture.IsPixelSet(x, y))
        pbm[header + static_cast<std::size_t>(y) * kRowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
  return pbm;
}

// The spar lists name their sizes with "×"; a command line is easier to type with "x".
std::string WithTimesSign(const std::string& size) {
  std::string item;
  for (const char c : size) item += c == 'x' ? std::string("×") : std::string(1, c);
  return item;
}

std::string WithLetterX(const std::string& item) {
  std::string text = item;
  for (std::size_t at; (at = text.find("×")) != std::string::npos;)
    text.replace(at, std::string("×").size(), "x");
  return text;
}

// What a list offers, for a message: its items but the empty one, a long list by its ends.
std::string Offered(const std::vector<std::string>& items) {
  std::vector<std::string> offered;
  for (const std::string& item : items)
    if (!item.empty()) offered.push_back(WithLetterX(item));
  if (offered.empty()) return "nothing";
  if (offered.size() > 5) return "one of " + offered.front() + " to " + offered.back();
  std::string text = offered.front();
  for (std::size_t i = 1; i < offered.size(); ++i)
    text += (i + 1 == offered.size() ? " or " : ", ") + offered[i];
  return text;
}

bool Offers(const std::vector<std::string>& items, const std::string& item) {
  for (const std::string& offered : items)
    if (offered == item) return true;
  return false;
}

// The list item an option names; a usage error when the list has none such.
std::string ItemFor(const CliForm& form, Ctl combo, const char* option, const std::string& value, bool size) {
  const std::string item = size ? WithTimesSign(value) : value;
  if (!Offers(form.Items(combo), item))
    throw UsageError{std::string(option) + ": " + Quoted(value) + " is not offered; give " +
                     Offered(form.Items(combo))};
  return item;
}

// The chord list's item for a chord; a chord the list does not offer is added to it, as the lists
// of a whole wing would hold it, so that the rib is drawn and exported at exactly that text.
std::string ChordItem(CliForm& form, Ctl combo, const std::string& chord) {
  if (!Offers(form.Items(combo), chord)) form.AddItem(combo, chord);
  return chord;
}

void RunQueued(Program& program) {
  while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
}

// The additions as a user sets them in the window's dialogs; the export takes them as they are
// when it starts, and the further spars and the sheeting are drawn with every rib.
void SetAdditions(CliForm& form, const Options& options) {
  form.exportSettings = ExportSettingsOf(options);
  form.freeSpars = options.freeSpars;
  if (options.sheeting) form.sheeting.thicknessCmm = ReadLength(*options.sheeting, kSheetingRule)->hundredths;
  if (options.sheetingTo) form.sheeting.end = *ReadSheetEnd(*options.sheetingTo);
}

// The list items the options choose, checked against the lists the form has just been given
// before any file is read: the root chord first, then the others.
std::vector<std::pair<Ctl, std::string>> ChosenItems(CliForm& form, const Options& options) {
  struct Choice {
    Ctl combo;
    const char* option;
    const std::optional<std::string>& value;
    bool size;
  };
  const Choice choices[] = {
      {Ctl::COMBO2, "--spar1", options.spars[0], true},
      {Ctl::COMBO3, "--spar2", options.spars[1], true},
      {Ctl::COMBO4, "--spar3", options.spars[2], true},
      {Ctl::COMBO5, "--spar4", options.spars[3], true},
      {Ctl::COMBO6, "--aileron-planking", options.aileronPlanking, false},
  };
  // The chords were checked with the command line; the lists take any of them.
  std::vector<std::pair<Ctl, std::string>> items{{Ctl::COMBO1, ChordItem(form, Ctl::COMBO1, *options.root)}};
  if (options.tip) items.emplace_back(Ctl::COMBO7, ChordItem(form, Ctl::COMBO7, *options.tip));
  for (const Choice& choice : choices)
    if (choice.value)
      items.emplace_back(choice.combo,
                         ItemFor(form, choice.combo, choice.option, *choice.value, choice.size));
  return items;
}

void SayNote(const std::string& note, bool quiet) {
  if (!note.empty() && !quiet) std::cerr << "ribnest-cli: note: " << note << '\n';
}

// The coordinate text of --airfoil, --dat or --naca; nothing for the built-in airfoil. The
// readers' notes and warnings go to standard error.
std::optional<std::string> AirfoilText(const Options& options) {
  if (options.airfoil) {
    const std::string bytes = ReadInput("--airfoil", *options.airfoil, MaxCoordinateFileBytes());
    const std::string note = DatFileNote(bytes, *options.airfoil);
    // A .dat file with a Latin-1 name is refused as text; the hint at --dat matters most there, so
    // it comes first.
    SayNote(note, options.quiet);
    return CoordinateTextFromFile(bytes, *options.airfoil);
  }
  if (options.dat) {
    const DatText dat =
        CoordinateTextFromDat(ReadInput("--dat", *options.dat, kMaxAirfoilFileBytes), *options.dat);
    SayNote(dat.note, options.quiet);
    if (!dat.warning.empty()) std::cerr << "ribnest-cli: warning: " << dat.warning << '\n';
    return dat.text;
  }
  if (options.naca) {
    const std::optional<NacaSection> section = ParseNacaCode(*options.naca).section;
    const int points = options.nacaPoints ? *ReadCount(*options.nacaPoints, kNacaMinPoints, kNacaMaxPoints)
                                          : kNacaDefaultPoints;
    return NacaCoordinateText(*section, points, !options.nacaOpenTe);
  }
  return std::nullopt;
}

// The form as the user would fill it: first the settings that nothing reacts to until the rib is
// drawn, then the airfoil, then the root chord, which draws the rib.
void FillForm(CliForm& form, Program& program, const Options& options,
              const std::vector<std::pair<Ctl, std::string>>& items,
              const std::optional<std::string>& airfoil) {
  if (options.leCut) form.Type(Ctl::EDIT4, *options.leCut);
  if (options.aileronCut) form.Type(Ctl::EDIT5, *options.aileronCut);
  if (options.count) form.Type(Ctl::EDIT6, *options.count);
  form.SetChecked(Ctl::CHECK1, options.frontUpper);
  form.SetChecked(Ctl::CHECK2, options.rear);
  form.SetChecked(Ctl::CHECK3, options.frontLower);
  for (const auto& [combo, item] : items)
    if (combo != Ctl::COMBO1) form.Select(combo, item);

  // Spars 1 to 4 come only with a positive aileron cut; a user who chose them should hear that once.
  const bool listedSpar =
      std::any_of(options.spars.begin(), options.spars.end(), [](const auto& s) { return s.has_value(); });
  if (listedSpar && !(TextToNumber(form.Text(Ctl::EDIT5)) > 0) && !options.quiet)
    std::cerr
        << "ribnest-cli: note: without a positive --aileron-cut the notches of spars 1 to 4 are not drawn"
        << (options.freeSpars.empty() ? "" : " (those of --spar are)") << '\n';

  if (airfoil) {
    form.Type(Ctl::EDIT1, *airfoil);
    RunQueued(program);
  }
  form.Select(Ctl::COMBO1, items.front().second);
  RunQueued(program);
}

// What the export leaves unsaid in its boxes: that it did nothing, ribs without numbers, the sheets.
void SayExportSummaries(CliForm& form, const Program& program, const Options& options) {
  // The export asks for no name only when it has no airfoil to write; it says nothing then.
  if (form.saveRequests.empty() && !form.warned) {
    std::cerr << "ribnest-cli: nothing was exported: the coordinate text holds fewer than two lines\n";
    form.warned = true;
  }
  for (const std::string& thin : program.ThinWoodWarnings)
    std::cerr << "ribnest-cli: warning: " << thin << '\n';
  for (const std::string& base : program.UnlabelledRibs)
    std::cerr << "ribnest-cli: " << Quoted(base) << ": the rib is too thin for a legible number; its "
              << (options.dxf && options.svgMm ? "DXF and true-scale SVG files carry" : "file carries")
              << " none\n";
  PrintPartsNotes(program.PartsNotes, options.quiet);
  if (program.LastSheets && !options.quiet)
    std::cerr << "ribnest-cli: " << SheetsSummaryLine(*program.LastSheets) << '\n';
}

void Export(CliForm& form, Program& program, const Options& options) {
  form.saveAnswers.push_back(*options.out);
  form.Click(Ctl::BUTTON2);
  RunQueued(program);
  SayExportSummaries(form, program, options);
}

// What the window shows now, also after a refused or broken-off export.
void WriteWindowOutputs(CliForm& form, const Program& program, const Options& options) {
  if (options.xList) form.WriteOutput(*options.xList, form.Text(Ctl::EDIT2));
  if (options.yList) form.WriteOutput(*options.yList, form.Text(Ctl::EDIT3));
  if (options.picture) form.WriteOutput(*options.picture, PortableBitmap(program.Picture));
  if (options.coordinates) form.WriteOutput(*options.coordinates, form.Text(Ctl::EDIT1));
}

}  // namespace

int Run(const Options& options) {
  CliForm form;
  form.showsProgress = ShowsProgress(options.quiet);
  Program program{form, form};
  form.Attach(program);
  program.Start();
  SetAdditions(form, options);
  const std::vector<std::pair<Ctl, std::string>> items = ChosenItems(form, options);
  const std::optional<std::string> airfoil = AirfoilText(options);
  FillForm(form, program, options, items, airfoil);
  if (options.out) Export(form, program, options);
  WriteWindowOutputs(form, program, options);
  if (form.writeFailed) return kExitFileError;
  if (form.warned) return kExitExportWarning;
  return kExitDone;
}

}  // namespace ribnest::cli
