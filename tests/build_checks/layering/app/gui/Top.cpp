// Layering check case: the top reaches everything.
#include "app/Session.h"
#include "browser/gui/Explorer.h"
#include "workorders/Order.h"
#include "ui/Control.h"
