// A long run's progress on standard error, for a person watching a terminal: one line rewritten in
// place while the job runs, gone when it ends. Scripts and logs, which read standard error from a
// file or a pipe, get nothing.
#pragma once

#include <functional>
#include <string>

#include "base/long_job.h"

namespace ribnest::cli {

// The line for a job that has got so far: "nesting 120 parts … 45 %" once the nesting has counted
// its parts, else what the job is doing ("making the wing's ribs …").
std::string ProgressLine(const std::string& activity, int done, int total);

// Runs job on progress. When show holds, the job runs on a thread of its own while this one writes
// ProgressLine to standard error every tenth of a second, from the moment the job has run for a
// fifth of a second (a short one shows nothing), and wipes the line out when it ends. An exception
// of the job is thrown here.
void RunShowingProgress(JobProgress& progress, const std::function<void(JobProgress&)>& job,
                        const std::string& activity, bool show);

// Whether progress is to be shown: standard error is a terminal and --quiet was not given.
bool ShowsProgress(bool quiet);

}  // namespace ribnest::cli
