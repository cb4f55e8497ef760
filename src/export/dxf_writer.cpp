// The DXF writer: a drawing as DXF R12 (AC1009) in millimetres, the oldest version that CAD and
// laser programs still all read, with one layer per kind of line and one POLYLINE per path.
#include <algorithm>

#include "export/drawing_files.h"

namespace ribnest {
namespace {

// Group codes and values on lines of their own; the code right-aligned in three places, as DXF
// files have always been written.
class DxfText {
 public:
  void Pair(int code, std::string_view value) {
    std::string number = IntegerText(code);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    text_ += number;
    text_ += "\r\n";
    text_ += value;
    text_ += "\r\n";
  }
  void Pair(int code, int value) { Pair(code, IntegerText(value)); }
  void Mm(int code, std::int64_t cmm) { Pair(code, MillimetreText(cmm)); }
  void Point(int code, std::int64_t xCmm, std::int64_t yCmm) {
    Mm(code, xCmm);
    Mm(code + 10, yCmm);
    Pair(code + 20, "0");
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// The layers the paths are on, each kind's right after its left half's: a plan's left half has
// layers of its own.
std::vector<Path> LayersUsed(const Drawing& drawing) {
  std::vector<Path> used;
  for (const Layer layer : kLayers)
    for (const bool left : {false, true})
      if (std::any_of(drawing.paths.begin(), drawing.paths.end(),
                      [&](const Path& path) { return path.layer == layer && path.leftHalf == left; }))
        used.push_back(Path{layer, {}, false, left});
  return used;
}

void Header(DxfText& dxf, const Drawing& drawing) {
  // The extents are those of the drawing's lines, in DXF's y-up coordinates.
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const Path& path : drawing.paths) {
    for (const PointCmm& p : path.points) {
      const std::int64_t y = drawing.flipYCmm - p.y;
      minX = first ? p.x : std::min(minX, p.x);
      maxX = first ? p.x : std::max(maxX, p.x);
      minY = first ? y : std::min(minY, y);
      maxY = first ? y : std::max(maxY, y);
      first = false;
    }
  }
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "HEADER");
  dxf.Pair(9, "$ACADVER");
  dxf.Pair(1, "AC1009");
  dxf.Pair(9, "$INSUNITS");
  dxf.Pair(70, 4);  // millimetres
  dxf.Pair(9, "$MEASUREMENT");
  dxf.Pair(70, 1);  // metric
  dxf.Pair(9, "$EXTMIN");
  dxf.Point(10, minX, minY);
  dxf.Pair(9, "$EXTMAX");
  dxf.Point(10, maxX, maxY);
  dxf.Pair(0, "ENDSEC");
}

void Tables(DxfText& dxf, const std::vector<Path>& layers) {
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "TABLES");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LTYPE");
  dxf.Pair(70, 1);
  dxf.Pair(0, "LTYPE");
  dxf.Pair(2, "CONTINUOUS");
  dxf.Pair(70, 0);
  dxf.Pair(3, "Solid line");
  dxf.Pair(72, 65);
  dxf.Pair(73, 0);
  dxf.Pair(40, "0.0");
  dxf.Pair(0, "ENDTAB");

  // Layer 0 exists in every drawing; readers expect it in the table.
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LAYER");
  dxf.Pair(70, static_cast<int>(layers.size()) + 1);
  const auto layer = [&dxf](std::string_view name, int colour) {
    dxf.Pair(0, "LAYER");
    dxf.Pair(2, name);
    dxf.Pair(70, 0);
    dxf.Pair(62, colour);
    dxf.Pair(6, "CONTINUOUS");
  };
  layer("0", 7);
  for (const Path& used : layers) layer(LayerNameOf(used), ColourOf(used.layer).aci);
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "ENDSEC");
}

void Polyline(DxfText& dxf, const Path& path, std::int64_t flipYCmm) {
  const std::string layer = LayerNameOf(path);
  dxf.Pair(0, "POLYLINE");
  dxf.Pair(8, layer);
  dxf.Pair(66, 1);  // vertices follow
  dxf.Point(10, 0, 0);
  dxf.Pair(70, path.closed ? 1 : 0);
  for (const PointCmm& p : path.points) {
    dxf.Pair(0, "VERTEX");
    dxf.Pair(8, layer);
    dxf.Point(10, p.x, flipYCmm - p.y);
  }
  dxf.Pair(0, "SEQEND");
  dxf.Pair(8, layer);
}

}  // namespace

std::string DxfDocument(const Drawing& drawing) {
  DxfText dxf;
  Header(dxf, drawing);
  Tables(dxf, LayersUsed(drawing));
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "ENTITIES");
  for (const Path& path : drawing.paths) Polyline(dxf, path, drawing.flipYCmm);
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "EOF");
  return dxf.Take();
}

}  // namespace ribnest
