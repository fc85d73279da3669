// Layering check case: ui/ reaches itself, platform and designs.
#include "ui/Other.h"
#include "designs/Shape.h"
#include "platform/Paths.h"
