// The project file's [foam] table: the hot-wire cutter and its cut, read, checked and written.
#pragma once

#include <toml++/toml.h>

#include <string>
#include <string_view>
#include <vector>

#include "foam/foam_settings.h"

namespace ribnest {

// The keys the table takes, in the order the file writes them.
const std::vector<std::string_view>& FoamKeys();

// The table's settings: towers and root_at must be given, every other key has its default. Throws
// ProjectError "wing.toml:14: foam.kerf: ..." (the file, the key's line, the key, the problem) at the
// first value that is missing, of the wrong kind or out of its range.
FoamSettings ReadFoamTable(const toml::table& table, const std::string& path);

// The table's lines, every key with its value, as ReadFoamTable reads them back.
std::string FoamTableLines(const FoamSettings& foam);

}  // namespace ribnest
