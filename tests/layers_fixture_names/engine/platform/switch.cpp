// A fixture for the layer check: an engine file built with a switch named after the game. The
// check must fail.
#if UNDEAD_WRAPS_HAS_X11
#include <X11/Xlib.h>
#endif
