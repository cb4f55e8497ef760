// The program: its program-wide state and its steps. Start-up and the main loop live in
// program.cpp; the other steps in the files of src/app beside it, each calling the functions of
// its subsystem's folder with values and keeping what they return.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/platform.h"
#include "base/single.h"
#include "drawing/drawing.h"
#include "export/export_settings.h"
#include "export/file_list.h"
#include "export/stale_outputs.h"
#include "export/wood_left.h"
#include "rib/free_spar.h"
#include "rib/picture.h"
#include "rib/pixel_rib.h"

namespace ribnest {

// The five notifications that reach the program.
enum class Notification { EDIT1_CHANGE, COMBO1_CHANGE, BUTTON1_ON, BUTTON2_ON, BUTTON4_ON };

// The longest the notification queue gets; further notifications are dropped.
inline constexpr std::size_t kNotificationQueueLimit = 64;

class Program {
 public:
  Program(Controls& controls, Platform& platform);

  // Completes the form, runs the start-up steps, then the main loop until the window is closed.
  void Run();

  // The parts of Run, for front ends and tests that drive the program step by step.
  void Start();
  bool WaitEvent();  // handles one queued notification; false once the window is closed
  void RunPass();    // tests the flags in their fixed order and runs what is due

  // Called by the front end for each notification the user raises, in order of arrival. Returns
  // false when the queue was full and the notification was dropped.
  bool Post(Notification notification);
  std::size_t QueuedNotifications() const { return queue_.size(); }
  bool WindowClosed() const { return windowClosed_; }

  // Notification handlers: each only sets its flag.
  void EDIT1_CHANGE() { DataChangedFlag = 1; }
  void COMBO1_CHANGE() { ChordChangedFlag = 1; }
  void BUTTON1_ON() { CommandFlag = 1; }
  void BUTTON2_ON() { CommandFlag = 2; }
  void BUTTON4_ON() { RedrawFlag = 1; }

  // Form set-up.
  void SetUpForm();
  void FSIZE(const std::string& kind, Real first, Real last, Real size);

  // Main-loop steps.
  void ReadChordText();
  void ClearAll();

  // Airfoil data.
  void LoadDefaultAirfoil();
  void ParseCoordinates();
  void ScaleCoordinates();

  // Rib drawing.
  void ClearPicture();
  void DrawRib();

  // Export.
  void ExportSvg();
  void WriteSvgFile();

  // ---- Program-wide state ----

  // Flags (1 = requested; CommandFlag 1 = clear, 2 = export).
  std::int16_t RedrawFlag = 0;
  std::int16_t DataChangedFlag = 0;
  std::int16_t ChordChangedFlag = 0;
  std::int16_t CommandFlag = 0;

  // Coordinate data. Arrays are indexed from 1; element 0 exists and is never used.
  std::vector<std::string> CoordLines;
  std::vector<float> AirfoilX, AirfoilY;
  std::vector<float> RibX, RibY;
  std::int16_t PointCount = 0;
  std::string ChordText;
  float ChordMm = 0;
  float RibYMax = 0;
  std::string XListText, YListText;

  // Drawing.
  float PxPerMm = 0;
  PictureImage Picture;
  std::int16_t ChordPx = 0;
  float LeCutMm = 0;
  float AileronCutMm = 0;
  std::vector<float> SegX1, SegY1, SegX2, SegY2;  // the segment list, in millimetres
  std::vector<Layer> SegKind;                     // beside the list: the kind each segment was drawn as
  int SegCount = 0;
  // The last rib's segments as drawn, in pixels: entry i - 1 holds segment i. The list in
  // millimetres is made from them once the rib is drawn.
  using SegmentPx = ribnest::SegmentPx;
  std::vector<SegmentPx> SegmentsPx;
  std::vector<DrawnNotch> Notches;  // the notches of the last rib drawn, in the order drawn

  // Export.
  std::string TipChordText;
  std::string RibCountText;
  std::int16_t RibCount = 0;
  std::string ExportBaseName;
  std::string ExportFileName;
  float ChordStep = 0;
  float RibIndex = 0;
  std::string SvgDocument;                                 // the export output file while it is written
  std::string SvgX1Text, SvgX2Text, SvgY1Text, SvgY2Text;  // the last segment's, once written
  std::vector<std::string> UnlabelledRibs;  // base names of the last export's ribs too thin for a number
  std::vector<Drawing> PanelRibs;  // the last export's ribs with their numbers, root first, for its sheets
  std::vector<std::string>
      PanelRibNames;                  // beside PanelRibs: the file of each, "BASE-7.svg", "BASE-7.svg (7A)"
  std::vector<PartsNote> PartsNotes;  // the last export's ribs' parts, when its settings ask for parts
  std::optional<SheetSummary> LastSheets;     // what the last export's sheets came to
  std::vector<std::string> ThinWoodWarnings;  // the last export's, "w-3.svg: spar 2 and spar 4 leave ..."

  // Entries 1 to SegCount of the segment list in the hundredths the SVG writes, with their kinds;
  // nothing when a value lies beyond what a drawing can hold (see Hundredths).
  std::optional<std::vector<SegmentCmm>> SegmentsCmm() const;

 private:
  void RunHandler(Notification notification);
  bool Service();  // keeps the window serviced during a sequence; false once it is closed

  // The settings the pixel construction reads, from the controls and the scaled points.
  PixelRibInput PixelRibSettings() const;
  // The segment list in millimetres from SegmentsPx, entries past it zero as in a new list.
  void FillSegmentList(int previousCount);
  // Each step of an export gets the settings the export took when it started, and nothing else.
  bool ExportPanel(const ExportSettings& settings, WrittenOutputs& outputs);  // false when it stopped
  bool WriteExportFile();  // false (after a warning) when the file could not be written
  // The wood-left warnings of the rib just written to ExportFileName, one per line, each also noted
  // in ThinWoodWarnings; "" when its notches leave enough wood.
  std::string NoteThinWood(const ExportSettings& settings);
  // The rib just written to ExportFileName as a drawing: its DXF and true-scale SVG files, as the
  // settings ask (their names added to written), and, numbered, kept for the sheets and the printed
  // template when they are asked for. False (after a warning) when a file could not be written.
  bool WriteRibDrawings(const ExportSettings& settings, int ribNumber, std::vector<std::string>& written);
  bool WriteRibFiles(const OutputFormats& formats, const Drawing& ribFiles, const std::string& base,
                     std::vector<std::string>& written);
  // Stages a file of the export; false (after a warning) when it could not be written. It is put
  // in place, and told, at the next commit.
  bool PutExportFile(const std::string& path, const std::string& bytes);
  // A note on files staged: shown once they are in place, at once where the user waits for notes.
  // False (after a warning) when a file before it could not be put in place.
  bool ShowExportNote(const std::string& note);
  // Puts the staged files in place and gives the notes due, each file's problem told where it
  // comes; false (after a warning) when a file could not be put in place, and then nothing after
  // it is, nor any note after it given.
  bool CommitExportFiles();
  // The sheets and the printed template of the ribs kept, with what was written noted in outputs.
  enum class PanelResult { Written, Cancelled, Refused, Failed };  // Failed: after a warning, or closed
  PanelResult WritePanelOutputs(const ExportSettings& settings, WrittenOutputs& outputs);
  bool WriteSheets(const ExportSettings& settings, const SheetLayout& layout,
                   std::vector<std::string>& written);
  bool WritePrintTemplate(const ExportSettings& settings, const SheetLayout* layout,
                          std::vector<std::string>& written);
  // Removes what an earlier export to the same base left and this one did not write again, and
  // says so: the files of its list where it left one, otherwise those this export's additions name
  // but did not write.
  void RemoveStaleOutputs(const WrittenOutputs& outputs);

  Controls& controls_;
  Platform& platform_;
  std::deque<Notification> queue_;
  // The export's files staged and not yet in place, in order, with the notes that follow them (an
  // entry without a path is a note).
  struct PendingOutput {
    std::string path, note;
  };
  // Before the pending files are put in place, the export's list names them; false (after a
  // warning, the staged files dropped) when it could not be written.
  bool CoverWithList(const std::vector<PendingOutput>& pending);
  std::vector<PendingOutput> pendingOutputs_;
  std::size_t stagedFiles_ = 0;
  // The export's list of its files (BASE.files), while an export with additions runs, or one into
  // a folder where an earlier export left a list; an export of the SVG files alone into a folder
  // without one keeps none, and its files stay as they always were.
  std::optional<ExportFileList> exportList_;
  bool windowClosed_ = false;
};

}  // namespace ribnest
