#pragma once
#include "fps-kit/enemy.hpp"
#include "../fps-kit/enemy.hpp"
