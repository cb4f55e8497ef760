// Standard input, output and error of ribnest-cli: kept apart from the files a run opens, and
// checked at the end, so that output that could not be written never ends in exit status 0.
#pragma once

namespace ribnest::cli {

// Where descriptor 0, 1 or 2 is closed, puts one there that refuses every transfer, so that no file
// the run opens takes that number (an SVG file must never receive the list of files written), while
// reading or writing the stream still fails as it would on the closed descriptor.
void HoldClosedStandardDescriptors();

// Sends std::cout to standard output through a buffer that keeps the reason of a failed write,
// however much the run prints, for CheckedExitStatus to tell.
void UseCheckedStandardOutput();

// Whether standard error goes to a terminal (a person watches it) rather than to a file or a pipe.
bool StandardErrorIsTerminal();

// Flushes standard output and standard error and returns the exit status: `status`, or 1 when
// standard output could not be written (said on standard error) or when standard error could not
// be written in a run that would otherwise have succeeded.
int CheckedExitStatus(int status);

}  // namespace ribnest::cli
