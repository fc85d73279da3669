// Layering check case: and no gui/ folder.
#include "designs/gui/Canvas.h"
