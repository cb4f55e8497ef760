// The mark of a text that the engine shows a person. The texts are Japanese, as the form has them;
// the window gives them in English from its catalogue (translations/), and lupdate finds them there
// by this mark. Texts built around a name or a number have their patterns in the window's list
// (src/gui/translation.cpp).
#pragma once

#define RIBNEST_TEXT(text) text
