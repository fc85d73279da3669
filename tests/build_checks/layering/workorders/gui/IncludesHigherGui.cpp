// Layering check case: or a higher one.
#include "browser/gui/Notes.h"
