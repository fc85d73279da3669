// Layering check case: a core folder reaching up.
#include "designs/Shape.h"
