// Layering check case: a core folder never reaches a gui/ folder,
#include "designs/gui/Canvas.h"
