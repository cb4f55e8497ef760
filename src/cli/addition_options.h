// The command line's options for the builder's additions to the parts: --round-hole and --cutout
// (each repeatable), --le-stock and --te-stock.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drawing/rib_additions.h"

namespace ribnest::cli {

// Reads the option at args[i] and its value (i moves on to it) into additions; false, with i as it
// was, when args[i] is none of them. A bad or missing value is a UsageError.
bool ReadAdditionOption(const std::vector<std::string>& args, std::size_t& i, RibAdditions& additions);

// The additions of the command line on top of a rib's own: the holes and cut-outs after its own,
// the edge stock given instead of its own.
void AddOnTop(RibAdditions& rib, const RibAdditions& given);

}  // namespace ribnest::cli
