// The kinds of line a rib and a sheet are drawn in, which are also their layers in the files.
#pragma once

namespace ribnest {

// The kind of a line, which is also its layer in the files a cutter or a CAD program reads. The
// engine records the kind of each segment as it draws it; the byte-exact SVG does not use it.
enum class Layer {
  Outline,   // the outline of the section
  Cut,       // the leading-edge and aileron cut lines
  Spar,      // the spar notches
  Part,      // the contours of a rib's parts, ready to cut
  Planking,  // the planking and aileron-planking guide lines
  Label,     // the rib's number, single strokes
  Sheet,     // the edge of a sheet of material that ribs are laid out on
  Hole,      // the builder's round holes and cut-outs in the parts, cut like them
};

inline constexpr Layer kLayers[] = {Layer::Outline, Layer::Cut,      Layer::Spar,  Layer::Part,
                                    Layer::Hole,    Layer::Planking, Layer::Label, Layer::Sheet};

}  // namespace ribnest
