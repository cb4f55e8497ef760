// placeholder
#include "app/number_format.h"
namespace ribnest {
std::string FormatNumber(std::string_view, float) { return {}; }
std::string NumberText(float) { return {}; }
std::string NumberText(double) { return {}; }
std::string NumberText(std::int16_t) { return {}; }
std::string TrimBlanks(std::string_view t) { return std::string(t); }
ParsedNumber ParseNumberText(std::string_view) { return {0, NumberType::Int16}; }
std::int16_t RoundToInt16(Real v) { return static_cast<std::int16_t>(v); }
std::int16_t RoundArg(Real v) { return static_cast<std::int16_t>(v); }
}  // namespace ribnest
