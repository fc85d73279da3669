// Layering check case: colours, planner and links share a layer.
#include "links/Route.h"
