// Layering check case: "../" from a gui/ folder reaches its own core; "../../" a higher gui/.
#include "../Order.h"
#include "../../browser/gui/Notes.h"
#include <links/gui/Pane.h>
