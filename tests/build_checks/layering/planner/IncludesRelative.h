// Layering check case: a relative path reaches a higher folder as surely as its plain name.
#include "../app/Session.h"
#include "../planner/Own.h"
