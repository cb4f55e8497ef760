// placeholder
#include "app/program.h"
namespace ribnest {
void Program::ClearPicture() { Picture.Clear(); platform_.ShowPicture(Picture); }
void Program::DrawRib() {}
void Program::DrawSegment() {}
}  // namespace ribnest
