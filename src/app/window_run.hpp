#pragma once

#include "app/options.hpp"

namespace vandor {

// Plays the game in a window from the splash scene until the player closes it or the game quits
// (or, with --frames, for that many frames, writing --screenshot after the last). Returns the
// exit code: 0, or 2 with a message on stderr when the scenes, the display, OpenGL 3.3, the font
// or the screenshot fail. With --script, runs the play script in the window instead and returns
// its exit code.
int run_window(const Options& options);

}  // namespace vandor
