// Includes the folder below it.
#include "middle/middle.h"
