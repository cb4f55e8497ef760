// placeholder until the coordinate parsing lands
#include "app/program.h"
namespace ribnest {
void Program::ParseCoordinates() {}
void Program::ScaleCoordinates() {}
}  // namespace ribnest
