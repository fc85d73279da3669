// Layering check case: nor does a gui/ folder reach its peers' gui/ folders,
#include "colours/gui/Pane.h"
