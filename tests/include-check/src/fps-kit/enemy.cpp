#include <gtest/gtest.h>

#include "fps-kit/enemy.hpp"
#include "platform/engine.hpp"
// A line with ";" and brackets before the include that reaches up: its line is still counted.
int ignored[2];
#include "mission/tally.hpp"  // [reaches up]
