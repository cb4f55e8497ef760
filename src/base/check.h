// An assertion for broken internal invariants; it stays on in release builds.
#pragma once

#include <cstdio>
#include <cstdlib>

// Evaluates the condition once and, when it is false, prints the caller's file, line and the
// condition's own text to stderr, then aborts without running destructors; the do-while makes it
// one statement, so an unbraced if/else around it still parses.
#define RIBNEST_CHECK(condition)                                                                  \
  do {                                                                                            \
    if (!(condition)) {                                                                           \
      std::fprintf(stderr, "%s:%d: internal check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                               \
    }                                                                                             \
  } while (false)
