// The builder's round holes, cut-outs and edge stock as the project file and the command line write
// them: "30%:8", "60%:4@30%", "45%:20x12@40%:r2", "5x5"; read through the quantities' own readers
// into hundredths, and written back.
#pragma once

#include <string>
#include <string_view>

#include "base/quantity.h"
#include "drawing/rib_additions.h"

namespace ribnest {

// "AT:D" or "AT:D@H": AT a place along the chord ("30%", "42.5mm"), D the diameter in mm, H the
// centre's height as a share of the local depth up from the lower skin ("30%"; 50 % unless given).
Reading<RoundHole> ReadRoundHole(std::string_view text);
// "AT:WxH", then "@H" and ":rR" as wanted: W along the chord, H across, R the corners' radius (1 mm).
Reading<CutOut> ReadCutOut(std::string_view text);
// "W" (a square strip) or "WxH" in mm.
Reading<EdgeStock> ReadEdgeStock(std::string_view text);

// The texts that read back as the same values, the defaults left out: "30%:8", "45%:20x12@40%:r2".
std::string RoundHoleText(const RoundHole& hole);
std::string CutOutText(const CutOut& cut);
std::string EdgeStockText(const EdgeStock& stock);

}  // namespace ribnest
