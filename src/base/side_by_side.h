// Work split over the machine's cores with results that do not depend on how many there are: each
// task writes only results of its own, into a slot made for it before the work starts.
#pragma once

#include <functional>

namespace ribnest {

// The threads for `threads` (0: one for each core, at least one).
int ThreadsFor(int threads);

// Runs task(0) to task(count - 1) on up to `threads` threads (0: one for each core), the calling
// thread among them, each task once; returns when all are done. The first exception a task throws
// is thrown again here once the others are done.
void RunSideBySide(int count, int threads, const std::function<void(int)>& task);

}  // namespace ribnest
