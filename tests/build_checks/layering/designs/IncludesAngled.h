// Layering check case: angle brackets reach a higher folder as surely as quotes.
#include <app/Session.h>
#include <sys/stat.h>
