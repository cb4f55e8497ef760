// The builder's round holes, cut-outs and edge stock as the project file and the command line write
// them: "30%:8", "60%:4@30%", "45%:20x12@40%:r2", "5x5"; read into hundredths and written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "drawing/rib_additions.h"

namespace ribnest {

template <typename T>
struct ParsedAddition {
  std::optional<T> value;
  std::string refusal;  // why not, to follow the text: "needs ..."
};

// "AT:D" or "AT:D@H": AT a share of the chord ("30%") or a distance from the nose ("42.5mm"), D the
// diameter in mm, H the centre's height as a share of the local depth up from the lower skin.
ParsedAddition<RoundHole> ParseRoundHole(std::string_view text);
// "AT:WxH", then "@H" and ":rR" as wanted: W along the chord, H across, R the corners' radius.
ParsedAddition<CutOut> ParseCutOut(std::string_view text);
// "W" (square) or "WxH" in mm.
ParsedAddition<EdgeStock> ParseEdgeStock(std::string_view text);

// The texts that read back as the same values, their defaults left out: "30%:8", "45%:20x12@40%:r2".
std::string RoundHoleText(const RoundHole& hole);
std::string CutOutText(const CutOut& cut);
std::string EdgeStockText(const EdgeStock& stock);

}  // namespace ribnest
