/*
 * Reads back the pixels of the current framebuffer and stores them as a PNG, and makes
 * time-stamped names for such files.
 */
#include "platform/sdl/screenshot.hpp"

#include "platform/paths.hpp"

#include <epoxy/gl.h>

#include <vector>

#include <stb_image_write.h>

namespace vandor {

bool write_screenshot(const std::filesystem::path& file, glm::ivec2 size, unsigned buffer,
                      std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "the window has no area to write to " + file.string();
        return false;
    }
    const auto row = static_cast<std::size_t>(size.x) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(size.y));
    // Rows are packed without padding here. Under GL's default alignment of 4, an image 3 pixels
    // wide would get 12-byte rows instead of 9 and run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(buffer);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // OpenGL's first row is the bottom one; a PNG's is the top.
    const unsigned char* last_row = pixels.data() + row * static_cast<std::size_t>(size.y - 1);
    // The negative stride walks from the last row back to the first, which flips the image without
    // a copy.
    if (!stbi_write_png(file.c_str(), size.x, size.y, 3, last_row, -static_cast<int>(row))) {
        error = "cannot write the screenshot " + file.string();
        return false;
    }
    return true;
}

std::filesystem::path next_screenshot_name(const std::filesystem::path& folder) {
    return unused_timestamped_path(folder / "vandor-", ".png");
}

}  // namespace vandor
