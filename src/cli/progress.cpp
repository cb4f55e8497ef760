// The progress line on standard error while a long job runs on a thread of its own.
#include "cli/progress.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <iostream>
#include <mutex>
#include <thread>

#include "cli/standard_streams.h"

namespace ribnest::cli {

std::string ProgressLine(const std::string& activity, int done, int total) {
  if (total <= 0) return activity + " …";
  const long long percent = static_cast<long long>(std::min(done, total)) * 100 / total;
  return "nesting " + std::to_string(total) + (total == 1 ? " part" : " parts") + " … " +
         std::to_string(percent) + " %";
}

bool ShowsProgress(bool quiet) { return !quiet && StandardErrorIsTerminal(); }

void RunShowingProgress(JobProgress& progress, const std::function<void(JobProgress&)>& job,
                        const std::string& activity, bool show) {
  if (!show) {
    job(progress);
    return;
  }
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      job(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    finished.notify_one();
  });

  std::size_t shownWidth = 0;  // in bytes, which is at least the columns the line took
  std::string shown;
  {
    std::unique_lock<std::mutex> lock(mutex);
    auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!finished.wait_until(lock, next, [&] { return done; })) {
      next = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
      const std::string line = ProgressLine(activity, progress.done.load(), progress.total.load());
      if (line == shown) continue;
      // A shorter line covers what is left of a longer one with spaces.
      std::cerr << '\r' << line << std::string(shownWidth > line.size() ? shownWidth - line.size() : 0, ' ')
                << std::flush;
      shown = line;
      shownWidth = std::max(shownWidth, line.size());
    }
  }
  worker.join();
  if (shownWidth > 0) std::cerr << '\r' << std::string(shownWidth, ' ') << '\r' << std::flush;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace ribnest::cli
