// The wing's files made by the engine, written here together and each named on standard output.
#include "cli/project_run.h"

#include <iostream>

#include "airfoil/airfoil_file.h"
#include "app/platform.h"
#include "cli/addition_options.h"
#include "cli/airfoil_input.h"
#include "cli/errors.h"
#include "cli/progress.h"
#include "cli/run.h"
#include "cli/text.h"
#include "export/print_template.h"
#include "sheets/sheet_layout.h"
#include "wing/avl.h"
#include "wing/project.h"
#include "wing/wing_export.h"
#include "wing/wing_files.h"
#include "wing/xflr5.h"
#include "wing/xflr5_export.h"

namespace ribnest::cli {
namespace {

// 1 MiB, the size limit given to ReadInput for the project or AVL file itself; airfoil files that
// it names are read under kMaxAirfoilFileBytes instead.
constexpr std::size_t kMaxProjectBytes = std::size_t{1} << 20;

// Writes files through the platform's replacement, which leaves a file whole or as it was.
class Writer : public Platform {
 public:
  // False means the file was not written. A written file whose folder could not be flushed gives
  // true but still sets failed, so a caller that needs the exit status must look at failed as
  // well.
  bool Write(const std::string& path, const std::string& bytes, bool listed) {
    return Tell(path, ReplaceFile(path, bytes), listed);
  }
  // The wing's files, replaced together; false at the first that could not be written.
  bool WriteAll(const std::vector<WingFile>& files) {
    // The loop stops at the first file that was not written, so results after it are neither
    // listed nor explained. A file that was written but not flushed does not stop it.
    for (const CommittedFile& file : ReplaceFilesWith(Files(), files))
      if (!Tell(file.path, file.result, true)) return false;
    return true;
  }
  // Lends the platform's file calls to WriteWingExport, which then does its own writing: its
  // results bypass Tell, and RunProject has to report them and set failed itself.
  FileCalls& Calls() { return Files(); }
  // Set on a problem and never cleared, so one early failure still decides the exit status after
  // later files succeed.
  bool failed = false;

 private:
  // Names a file written on standard output and tells its problem on standard error; true when
  // it was written, even if its folder could not be flushed.
  bool Tell(const std::string& path, const ReplaceResult& result, bool listed) {
    // The name goes out before the outcome is examined, because a file that is in place belongs in
    // the list even when its folder was not flushed.
    if (result.Written() && listed) std::cout << path << '\n';
    if (result.outcome == ReplaceResult::Outcome::Replaced) return true;
    if (result.Written())
      std::cerr << "ribnest-cli: " << Quoted(path)
                << " was written, but its folder could not be flushed to the disk: " << result.reason << '\n';
    else
      std::cerr << "ribnest-cli: cannot write " << Quoted(path) << ": " << result.reason << '\n';
    failed = true;
    return result.Written();
  }

  // A command-line run has no window: messages are dropped, a save dialog counts as cancelled, and
  // there are no events to wait for.
  void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
  std::optional<std::string> AskSaveFileName(const SaveDialogRequest&) override { return std::nullopt; }
  void PrintOnForm(const std::string&) override {}
  void ShowPicture(const PictureImage&) override {}
  bool WaitForEvents() override { return false; }
  bool ServiceWindow() override { return true; }
};

// The readers call this for each airfoil file they need. It turns the exceptions of ReadInput into
// an empty result with a reason, so the reader decides what a missing airfoil means for the wing.
std::optional<std::string> ReadBeside(const std::string& path, std::string& reason) {
  try {
    return ReadInput("airfoil", path, kMaxAirfoilFileBytes);
  } catch (const FileError& e) {
    reason = e.message;
  } catch (const UsageError& e) {
    reason = e.message;
  }
  return std::nullopt;
}

// The project's outputs with the options given on the command line over them, for this run only.
WingOutputs RunOutputs(WingOutputs out, const Options& o) {
  // Switches are joined with "or": the command line can turn an output on, but cannot turn off one
  // that the project asks for.
  out.dxf = out.dxf || o.dxf;
  out.svgMm = out.svgMm || o.svgMm;
  out.labels = out.labels || o.labels;
  out.parts = out.parts || o.parts;
  out.insetPlanking = out.insetPlanking || o.insetPlanking;
  out.holes = out.holes || o.holes;
  // Values replace the project's only when given. The result is dereferenced without a test, so
  // the text must already have passed the same rule; this holds for each ReadLength, ReadSize and
  // ReadPaper here.
  if (o.holeWeb) out.holeWebCmm = ReadLength(*o.holeWeb, kHoleWebRule)->hundredths;
  if (o.kerf) out.kerfCmm = ReadLength(*o.kerf, kKerfRule)->hundredths;
  if (o.sheet) out.sheet = SheetOf(*ReadSize(*o.sheet, kSheetSideRule));
  if (o.gap) out.sheetGapCmm = ReadLength(*o.gap, kGapRule)->hundredths;
  if (o.pdf) out.templatePaper = *ReadPaper(*o.pdf);
  if (o.plan) out.plan = *ReadPaper(*o.plan);
  out.dat = out.dat || o.datOut;
  return out;
}

}  // namespace

int RunProject(const Options& options) {
  // One of the two options must be set: without a project, importAvl is dereferenced untested.
  const std::string& path = options.project ? *options.project : *options.importAvl;
  // Read outside the try block, so a FileError for the main file reaches the caller unchanged.
  const std::string bytes = ReadInput(options.project ? "--project" : "--import-avl", path, kMaxProjectBytes);
  WingProject project;
  try {
    if (options.importAvl) {
      // The spacing is settled before reading because ReadAvl takes it as an argument;
      // kDefaultRibSpacingCmm serves when the option is absent.
      const std::int64_t spacing = options.ribSpacing
                                       ? ReadLength(*options.ribSpacing, kRibSpacingRule)->hundredths
                                       : kDefaultRibSpacingCmm;
      AvlWing wing = ReadAvl(bytes, path, ReadBeside, spacing);
      for (const std::string& warning : wing.warnings)
        std::cerr << "ribnest-cli: warning: " << warning << '\n';
      project = std::move(wing.project);
    } else if (IsXmlFile(path)) {
      // Fields without an option keep the defaults of Xflr5Options.
      Xflr5Options import;
      if (options.ribSpacing)
        import.ribSpacingCmm = ReadLength(*options.ribSpacing, kRibSpacingRule)->hundredths;
      if (options.foils) import.foilsFolder = *options.foils;
      if (options.aileronCut)
        import.aileronCutCmm = ReadLength(*options.aileronCut, kImportAileronCutRule)->hundredths;
      Xflr5Wing wing = ReadXflr5(bytes, path, ReadBeside, import);
      for (const std::string& warning : wing.warnings)
        std::cerr << "ribnest-cli: warning: " << warning << '\n';
      project = std::move(wing.project);
    } else {
      project = ReadProjectToml(bytes, path, ReadBeside);
    }
  } catch (const ProjectError& e) {
    // The caller knows only UsageError and FileError, so a project that was read but cannot be
    // used is reported as the former.
    throw UsageError{e.message, false};
  }

  Writer writer;
  // Saved before the command line's additions, plan halves and outputs are laid over the project,
  // so those do not end up in the file. A failure here does not end the run; failed carries it to
  // the exit status.
  if (options.saveProject)
    writer.Write(*options.saveProject, ProjectToml(project, *options.saveProject), true);
  // Unlike the saved project, a file of this set that cannot be written ends the run, before the
  // XFLR5 files and the export are begun.
  if (options.avl && !writer.WriteAll(AvlFiles(project, *options.avl))) return kExitFileError;
  if (options.xflr5 && !writer.WriteAll(Xflr5Files(project, *options.xflr5))) return kExitFileError;
  if (!options.out) return writer.failed ? kExitFileError : kExitDone;

  std::string base = *options.out;
  // The export takes a base name: "wing.svg" becomes "wing", while "wing" or "wing.dxf" stays as
  // it is.
  if (base.ends_with(".svg")) base.resize(base.size() - 4);
  // The command line's holes and edge stock on every panel's ribs, for this run only.
  for (WingPanel& panel : project.panels) AddOnTop(panel.rib.additions, options.additions);
  // The plan's halves too; the plan reads them from the project.
  std::string refusal;
  // Must come before RunOutputs, which copies project.output, so that both the copy and the
  // project given to WriteWingExport hold the halves.
  if (options.planHalves) project.output.planHalves = PlanHalvesNamed(*options.planHalves, refusal);
  WingFileOptions fileOptions = WingFileOptionsOf(RunOutputs(project.output, options));
  fileOptions.language = Language::English;
  if (options.stroke)
    fileOptions.formats.strokeCmm = static_cast<int>(ReadLength(*options.stroke, kStrokeRule)->hundredths);
  fileOptions.foamGcode = options.gcode;
  if (options.foamTemplates) fileOptions.foamTemplates = project.output.templatePaper.value_or(Paper::A4);

  JobProgress progress;
  WingExportResult result;
  // The job may run on another thread and fills result by reference. RunShowingProgress returns
  // only after the job has ended, so result can be read below without a lock.
  RunShowingProgress(
      progress,
      [&](JobProgress& p) { result = WriteWingExport(project, base, fileOptions, p, writer.Calls()); },
      "making the wing's ribs", ShowsProgress(options.quiet));
  const WingFiles& files = result.files;
  if (!result.error.empty()) {
    std::cerr << "ribnest-cli: " << result.error << '\n';
    return kExitFileError;
  }
  for (const std::string& warning : files.warnings) std::cerr << "ribnest-cli: warning: " << warning << '\n';
  // A refusal caused by the settings counts as a usage error; any other gives the export warning
  // status. Warnings are printed before it, so they are seen either way.
  if (!files.refusal.empty()) {
    std::cerr << "ribnest-cli: " << files.refusal << '\n';
    return files.refusedSettings ? kExitUsage : kExitExportWarning;
  }
  // Listed before failure is examined, so that files already replaced are named even when the set
  // was left split.
  for (const std::string& path : result.written) std::cout << path << '\n';
  for (const UnflushedFolder& u : result.notFlushed)
    std::cerr << "ribnest-cli: " << u.files << (u.files == 1 ? " file was" : " files were")
              << " written into " << Quoted(u.folder)
              << ", but the folder could not be flushed to the disk: " << u.reason << '\n';
  if (!result.failure.empty()) {
    // The set is split: say which files are the new design's and which are as they were.
    std::cerr << "ribnest-cli: cannot write " << result.failure << '\n';
    std::cerr << "ribnest-cli: " << result.written.size()
              << " files are of the new design (listed on standard output); these " << result.unchanged.size()
              << " are as they were, of the earlier export where there was one:\n";
    for (const std::string& path : result.unchanged) std::cerr << "  " << path << '\n';
    return kExitFileError;
  }
  // An earlier export's files that this one did not write would look current beside the new ones.
  for (const std::string& removed : result.removed) SayRemoval(removed, "");
  for (const std::string& problem : result.notRemoved) {
    // Each entry is a path, the kNotRemovedWarning text and a reason in one string. It is cut at
    // that text, the path going before and the reason after, to give SayRemoval its two arguments.
    const std::size_t cut = problem.find(kNotRemovedWarning);
    SayRemoval(problem.substr(0, cut), problem.substr(cut + std::string(kNotRemovedWarning).size()));
    writer.failed = true;
  }
  // Unflushed folders were reported above but did not stop the run; here they make the exit status
  // a file error.
  if (!result.notFlushed.empty()) writer.failed = true;
  PrintPartsNotes(files.partsNotes, options.quiet);
  // A rib without a name is only mentioned and leaves the exit status alone.
  for (const std::string& rib : files.unlabelled)
    std::cerr << "ribnest-cli: " << Quoted(rib) << ": the rib is too thin for a legible name; its "
              << (options.dxf && options.svgMm ? "DXF and true-scale SVG files carry" : "file carries")
              << " none\n";
  if (files.sheets && !options.quiet)
    std::cerr << "ribnest-cli: " << SheetsSummaryLine(*files.sheets) << '\n';
  // Reached when the whole set was written, yet still a file error if, say, the project could not
  // be saved or an old file could not be removed.
  return writer.failed ? kExitFileError : kExitDone;
}

}  // namespace ribnest::cli
