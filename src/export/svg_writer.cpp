// The SVG writer: the segment list of the last drawing as one document of line elements in
// millimetres, sized by the scaled outline.
#include "app/number_format.h"
#include "app/program.h"

namespace ribnest {
namespace {

std::string Coordinate(float mm) { return TrimBlanks(FormatNumber("####.##", mm)); }

}  // namespace

void Program::WriteSvgFile() {
  // The size is the largest x and y of the outline points, each compared strictly against the
  // integer found so far and rounded halves to even; the loop makes one pass even without points.
  std::int16_t svgWidth = 0, svgHeight = 0;
  int i = 1;
  do {
    if (RibX[i] > svgWidth) svgWidth = RoundToInt16(RibX[i]);
    if (RibY[i] > svgHeight) svgHeight = RoundToInt16(RibY[i]);
  } while (++i <= PointCount);
  const std::string svgWidthText = TrimBlanks(NumberText(svgWidth));
  const std::string svgHeightText = TrimBlanks(NumberText(svgHeight));

  const auto writeLine = [this](const std::string& line) { SvgDocument += line + "\r\n"; };
  writeLine("<svg");
  writeLine(" xmlns=\"http://www.w3.org/2000/svg\"");
  writeLine(" xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
  writeLine(" version=\"1.1\"");
  writeLine(" width=\"" + svgWidthText + "\"");
  writeLine(" height=\"" + svgHeightText + "\">");
  // An empty list still gives one element, from entry 1.
  i = 1;
  do {
    SvgX1Text = Coordinate(SegX1[i]);
    SvgX2Text = Coordinate(SegX2[i]);
    SvgY1Text = Coordinate(SegY1[i]);
    SvgY2Text = Coordinate(SegY2[i]);
    WriteSvgLine();
  } while (++i <= SegCount);
  writeLine("</svg>");
}

void Program::WriteSvgLine() {
  std::string element = "<line x1=\"" + SvgX1Text + "\" x2=\"" + SvgX2Text + "\"";
  element += " y1=\"" + SvgY1Text + "\" y2=\"" + SvgY2Text + "\"";
  element += " stroke=\"black\" stroke-width=\"1\"/>";
  SvgDocument += element + "\r\n";
}

}  // namespace ribnest
