// Layering check case: nor ui/.
#include "ui/Control.h"
