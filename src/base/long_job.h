// What a computation that may take seconds shares with whoever shows it: how far it has got, and
// whether the user has asked it to stop. The job reads and writes it from its own thread.
#pragma once

#include <atomic>

namespace ribnest {

struct JobProgress {
  std::atomic<int> done{0};   // steps finished so far
  std::atomic<int> total{0};  // steps in all; 0 while unknown
  std::atomic<bool> cancelRequested{false};

  void Report(int doneSteps, int totalSteps) {
    total.store(totalSteps, std::memory_order_relaxed);
    done.store(doneSteps, std::memory_order_relaxed);
  }
  bool Cancelled() const { return cancelRequested.load(std::memory_order_relaxed); }
};

}  // namespace ribnest
