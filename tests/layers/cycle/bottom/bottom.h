// Includes a folder above it, which closes a cycle.
#include <vector>

#include "bottom/other.h"
#include "top/top.h"
