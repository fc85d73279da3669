// Layering check case: a gui/ folder reaches lower cores and gui/ folders, and ui/.
#include "workorders/gui/Bar.h"
#include "links/gui/Pane.h"
#include "planner/Canvas.h"
#include "ui/Control.h"
#include <wx/panel.h>
#include "Local.h"
