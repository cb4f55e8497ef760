// Everything the additions of one export depend on, as one value. An export takes a copy when it
// starts and reads nothing else, so a dialog changed meanwhile reaches only the next export.
#pragma once

#include <cstdint>

#include "base/language.h"
#include "drawing/parts.h"
#include "export/output_formats.h"
#include "export/panel_outputs.h"

namespace ribnest {

struct ExportSettings {
  OutputFormats formats;                       // the files beside each rib's SVG
  PanelOutputs panel;                          // the files for all the ribs together
  Language language = Language::Japanese;      // of the printed template's texts
  std::int64_t minWebCmm = kDefaultMinWebCmm;  // less wood under a notch is told; 0: never
};

}  // namespace ribnest
