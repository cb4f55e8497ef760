// Start-up, the notification queue, the main loop that turns notifications into sequences, and the
// steps that read the coordinate text and scale it.
#include "app/program.h"

#include "airfoil/coordinates.h"

namespace ribnest {

Program::Program(Controls& controls, Platform& platform) : controls_(controls), platform_(platform) {}

void Program::Run() {
  Start();
  while (WaitEvent()) RunPass();
}

void Program::Start() {
  SetUpForm();
  // With 1001 or 101 elements the highest index is 1000 or 100. Rib points are read from index 1
  // up to PointCount, so element 0 is not among them.
  CoordLines.assign(1001, std::string());
  AirfoilX.assign(101, 0.0f);
  AirfoilY.assign(101, 0.0f);
  RibX.assign(101, 0.0f);
  RibY.assign(101, 0.0f);
  SegX1.assign(1001, 0.0f);
  SegY1.assign(1001, 0.0f);
  SegX2.assign(1001, 0.0f);
  SegY2.assign(1001, 0.0f);
  SegKind.assign(1001, Layer::Outline);
  PxPerMm = 4.19f;
  // The default text has to be in EDIT1 before ParseCoordinates runs, because the parser takes its
  // input from that control.
  LoadDefaultAirfoil();
  ParseCoordinates();
  ReadChordText();  // nothing is selected yet: the empty text, so the lists show zeros
  ScaleCoordinates();
  DrawRib();  // draws nothing while no root chord is selected
}

bool Program::Post(Notification notification) {
  // When the queue is full the new notification is dropped and the caller gets false; those
  // already waiting keep their places.
  if (queue_.size() >= kNotificationQueueLimit) return false;
  queue_.push_back(notification);
  return true;
}

bool Program::WaitEvent() {
  // Servicing events need not post a notification, so the wait repeats until one is queued or the
  // window closes. After closing, notifications still queued are not run.
  while (!windowClosed_ && queue_.empty())
    if (!platform_.WaitForEvents()) windowClosed_ = true;
  if (windowClosed_) return false;
  const Notification notification = queue_.front();
  // Taken off the queue before its handler runs, so anything the handler posts goes behind the
  // notifications still waiting.
  queue_.pop_front();
  RunHandler(notification);
  return true;
}

void Program::RunHandler(Notification notification) {
  switch (notification) {
    case Notification::EDIT1_CHANGE:
      EDIT1_CHANGE();
      break;
    case Notification::COMBO1_CHANGE:
      COMBO1_CHANGE();
      break;
    case Notification::BUTTON1_ON:
      BUTTON1_ON();
      break;
    case Notification::BUTTON2_ON:
      BUTTON2_ON();
      break;
    case Notification::BUTTON4_ON:
      BUTTON4_ON();
      break;
  }
}

void Program::RunPass() {
  // The redraw sequence reads the chord text after scaling, the two change sequences before it.
  if (RedrawFlag == 1) {
    // ScaleCoordinates works here with the ChordText of an earlier read; the text read after it
    // serves DrawRib and later passes.
    ParseCoordinates();
    ScaleCoordinates();
    ReadChordText();
    DrawRib();
    RedrawFlag = 0;
  }
  if (DataChangedFlag == 1) {
    ParseCoordinates();
    ReadChordText();
    ScaleCoordinates();
    DrawRib();
    DataChangedFlag = 0;
  }
  if (ChordChangedFlag == 1) {
    ParseCoordinates();
    ReadChordText();
    ScaleCoordinates();
    DrawRib();
    ChordChangedFlag = 0;
  }
  // Tested after the drawing sequences, so an export in the same pass follows their redraw. A
  // clear leaves the flag at 0, so the export test below then fails.
  if (CommandFlag == 1) {
    ClearAll();
    CommandFlag = 0;
  }
  if (CommandFlag == 2) {
    ExportSvg();
    CommandFlag = 0;
  }
}

bool Program::Service() {
  // Once the window is known to be closed the platform is not called again, and each later call
  // returns false.
  if (!windowClosed_ && !platform_.ServiceWindow()) windowClosed_ = true;
  return !windowClosed_;
}

void Program::ReadChordText() { ChordText = controls_.Text(Ctl::COMBO1); }

void Program::ClearAll() {
  ClearPicture();
  controls_.SetText(Ctl::EDIT1, "");
  controls_.SetText(Ctl::EDIT2, "");
  controls_.SetText(Ctl::EDIT3, "");
}

void Program::LoadDefaultAirfoil() {
  std::string text;
  syoki(text);
  controls_.SetText(Ctl::EDIT1, text);
}

void Program::ParseCoordinates() {
  ParsedCoordinates parsed = ParseCoordinateText(controls_.Text(Ctl::EDIT1));
  CoordLines = std::move(parsed.lines);
  AirfoilX = std::move(parsed.airfoilX);
  AirfoilY = std::move(parsed.airfoilY);
  PointCount = parsed.pointCount;
}

void Program::ScaleCoordinates() {
  // With exactly one line the previous rib arrays, ChordMm and both lists stay as they were.
  if (controls_.LineCount(Ctl::EDIT1) == 1) return;
  ScaledCoordinates scaled = ScaleCoordinateList(AirfoilX, AirfoilY, PointCount, ChordText);
  RibX = std::move(scaled.ribX);
  RibY = std::move(scaled.ribY);
  ChordMm = scaled.chordMm;
  RibYMax = scaled.ribYMax;
  XListText = std::move(scaled.xList);
  YListText = std::move(scaled.yList);
  controls_.SetText(Ctl::EDIT2, XListText);
  controls_.SetText(Ctl::EDIT3, YListText);
}

}  // namespace ribnest
