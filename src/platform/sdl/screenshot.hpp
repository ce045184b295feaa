#pragma once

#include <filesystem>
#include <string>

#include "platform/math.hpp"

namespace vandor {

// Writes what `buffer` of the bound framebuffer holds (`size` pixels; GL_BACK of the window, or a
// colour attachment) to a PNG file, creating its folder. False with `error` naming the file when
// it cannot be written.
bool write_screenshot(const std::filesystem::path& file, glm::ivec2 size, unsigned buffer,
                      std::string& error);

// A fresh name in `folder` for a screenshot taken now: vandor-YYYYMMDD-HHMMSS[-N].png.
std::filesystem::path next_screenshot_name(const std::filesystem::path& folder);

}  // namespace vandor
