// The main of the GoogleTest suites: the window's toolkit adopts the environment's locale at start,
// and so do these tests, so that a run under LANG=tr_TR.UTF-8 checks the engine as it runs there.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // The C++ global locale too, which the toolkit leaves alone: engine code that formatted numbers
  // through a stream would then show it at once.
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
    // A locale the machine does not have: the C locale stays, as in the window.
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
