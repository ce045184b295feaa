#include "platform/engine.hpp"
#include "platform/sdl/window.hpp"
