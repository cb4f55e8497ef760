// placeholder
#include "app/program.h"
namespace ribnest {
// Clears the caller's string in place, so earlier text is lost.
void Program::syoki(std::string& text) { text.clear(); }
void Program::LoadDefaultAirfoil() {}
}  // namespace ribnest
