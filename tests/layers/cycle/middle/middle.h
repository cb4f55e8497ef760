// Includes the folder below it.
#include "bottom/bottom.h"
