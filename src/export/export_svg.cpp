// placeholder
#include "app/program.h"
namespace ribnest {
void Program::ExportSvg() {}
void Program::WriteSvgFile() {}
void Program::WriteSvgLine() {}
}  // namespace ribnest
