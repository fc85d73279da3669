// Layering check case: ui/ reaches only platform and designs,
#include "workorders/Order.h"
