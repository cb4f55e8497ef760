// The program as the benchmarks run it: the built-in airfoil at chord 200 with every option on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/memory_form.h"
#include "app/program.h"

namespace ribnest::bench {

// The in-memory form, which can also note what each file staged was given.
class BenchForm : public MemoryForm {
 public:
  bool StageFile(const std::string& path, const std::string& bytes) override {
    if (recording) files.emplace_back(path, bytes);
    return Platform::StageFile(path, bytes);
  }
  bool recording = false;
  std::vector<std::pair<std::string, std::string>> files;
};

// Every spar (5×5), every planking line and the aileron planking (2 mm) on: the options of every
// benchmark's rib.
inline void ChooseEveryOption(MemoryForm& form) {
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) form.Select(spar, "5×5");
  form.Select(Ctl::COMBO6, "2");
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
}

// Every option on, the rib drawn at chord 200.
struct FullRib {
  FullRib() {
    form.Attach(program);
    program.Start();
    ChooseEveryOption(form);
    form.Select(Ctl::COMBO1, "200");
    while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
  }
  BenchForm form;
  Program program{form, form};
};

// The chord of rib k (0 to 15) of the benchmarks' panel, which tapers from 200 to 101.
inline std::string PanelChordText(int k) { return std::to_string(200 - k * 99 / 15); }

}  // namespace ribnest::bench
