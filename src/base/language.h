// The language of the texts the engine writes for a reader: the window's additions speak Japanese,
// as the form does; the command line speaks English.
#pragma once

namespace ribnest {

enum class Language { Japanese, English };

}  // namespace ribnest
