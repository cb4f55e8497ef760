// A started program on the in-memory form, and the user's actions on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/memory_form.h"
#include "app/program.h"
#include "base/lines.h"

namespace ribnest {

// The bytes of a file, "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    form.Attach(program);
    program.Start();
  }

  // Handles every queued notification, one pass of the main loop each.
  void RunQueued() {
    while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
  }

  void SelectRoot(const std::string& chord) {
    ASSERT_TRUE(form.Select(Ctl::COMBO1, chord));
    RunQueued();
  }

  void Redraw() {
    form.Click(Ctl::BUTTON4);
    RunQueued();
  }

  // Clicks the export button and answers the save dialog with `path`.
  void ExportTo(const std::filesystem::path& path) {
    form.saveAnswers.push_back(path.string());
    form.Click(Ctl::BUTTON2);
    RunQueued();
  }

  // The texts of the message boxes shown so far, in order.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : form.messages) texts.push_back(m.text);
    return texts;
  }

  std::vector<std::string> LinesOf(Ctl control) const {
    const std::string text = form.Text(control);
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
    return lines;
  }

  MemoryForm form;
  Program program{form, form};
};

}  // namespace ribnest
