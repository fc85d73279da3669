// Layering check case: a core folder reaches itself and lower ones.
#include "designs/Other.h"
#  include "platform/Paths.h"
