// The true-scale SVG writer: a drawing whose width and height are given in millimetres and whose
// user unit is one millimetre, so that every program imports it at its real size.
#include "export/drawing_files.h"

namespace ribnest {
namespace {

std::string PathData(const Path& path) {
  std::string data;
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    data += i == 0 ? "M" : " L";
    data += MillimetreText(path.points[i].x);
    data += ' ';
    data += MillimetreText(path.points[i].y);
  }
  if (path.closed) data += " Z";
  return data;
}

}  // namespace

std::string TrueScaleSvgDocument(const Drawing& drawing, int strokeCmm) {
  const std::string width = MillimetreText(drawing.widthCmm);
  const std::string height = MillimetreText(drawing.heightCmm);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  svg += " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
  svg += " version=\"1.1\" width=\"" + width + "mm\" height=\"" + height + "mm\"";
  svg += " viewBox=\"" + MillimetreText(drawing.originXCmm) + " " + MillimetreText(drawing.originYCmm) + " " +
         width + " " + height + "\">\n";
  // One group per layer, in a fixed order, a plan's left half in groups of its own after each;
  // Inkscape shows each as a layer of that name.
  for (const Layer layer : kLayers)
    for (const bool left : {false, true}) {
      bool open = false;
      for (const Path& path : drawing.paths) {
        if (path.layer != layer || path.leftHalf != left) continue;
        if (!open) {
          const std::string name = LayerNameOf(path);
          svg +=
              "<g id=\"" + name + "\" inkscape:label=\"" + name +
              "\" inkscape:groupmode=\"layer\" style=\"fill:none;stroke:" + std::string(ColourOf(layer).rgb) +
              ";stroke-width:" + MillimetreText(strokeCmm) +
              ";stroke-linecap:round;stroke-linejoin:round\">\n";
          open = true;
        }
        svg += "<path d=\"" + PathData(path) + "\"/>\n";
      }
      if (open) svg += "</g>\n";
    }
  svg += "</svg>\n";
  return svg;
}

}  // namespace ribnest
