// Reading --round-hole, --cutout, --le-stock and --te-stock, by the project file's own texts.
#include "cli/addition_options.h"

#include <string_view>

#include "cli/errors.h"
#include "cli/text.h"
#include "wing/rib_additions_text.h"

namespace ribnest::cli {

bool ReadAdditionOption(const std::vector<std::string>& args, std::size_t& i, RibAdditions& additions) {
  const std::string_view name = args[i];
  // Moves i on to the value; the bound is tested first, so a missing value leaves i on the option.
  const auto value = [&](const char* accepts) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError{std::string(name) + " needs a value: " + accepts};
    return args[++i];
  };
  // Item is deduced from the reader passed in, so one lambda serves holes, cut-outs and edge
  // stock. A refused text throws before additions is touched.
  const auto take = [&]<typename Item>(const char* accepts, Reading<Item> (*read)(std::string_view)) {
    const std::string& text = value(accepts);
    const Reading<Item> reading = read(text);
    if (!reading) throw UsageError{std::string(name) + ": " + reading.Refused().Text(Language::English)};
    return *reading;
  };
  if (name == "--round-hole") {
    additions.roundHoles.push_back(
        take("a round hole AT:D or AT:D@H, e.g. 30%:8 or 60%:4@30%", &ReadRoundHole));
  } else if (name == "--cutout") {
    additions.cutouts.push_back(take("a cut-out AT:WxH[@H][:rR], e.g. 45%:20x12@40%:r2", &ReadCutOut));
  } else if (name == "--le-stock" || name == "--te-stock") {
    std::optional<EdgeStock>& stock = name == "--le-stock" ? additions.leStock : additions.teStock;
    // Tested before take, so a repeat is reported even when it has no value.
    if (stock) throw UsageError{std::string(name) + " is given more than once"};
    stock = take("a strip W or WxH in mm, e.g. 5x5", &ReadEdgeStock);
  } else {
    return false;
  }
  return true;
}

// Holes add up while edge stock replaces: two round holes of the rib and one given make three, and
// its own leStock stays when none is given.
void AddOnTop(RibAdditions& rib, const RibAdditions& given) {
  rib.roundHoles.insert(rib.roundHoles.end(), given.roundHoles.begin(), given.roundHoles.end());
  rib.cutouts.insert(rib.cutouts.end(), given.cutouts.begin(), given.cutouts.end());
  if (given.leStock) rib.leStock = given.leStock;
  if (given.teStock) rib.teStock = given.teStock;
}

}  // namespace ribnest::cli
