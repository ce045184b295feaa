#pragma once
#include "platform/engine.hpp"
