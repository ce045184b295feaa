// Checks a screenshot against a list of probes, one a line:
//   size W H                       the image is W x H pixels
//   pixel X Y #rrggbb TOL          the pixel is within TOL of the colour on every channel
//   region X0 Y0 X1 Y1 #rrggbb TOL some pixel of the region [X0,X1) x [Y0,Y1) is within TOL
//   colours N                      at least N different colours: the screen is not blank
// Lines starting with '#' are comments. Prints every failed probe and exits 1 when any failed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include <stb_image.h>

namespace {

struct Image {
    int width = 0, height = 0;
    unsigned char* rgb = nullptr;
    const unsigned char* at(int x, int y) const { return rgb + (y * width + x) * 3; }
};

bool parse_color(const std::string& text, int out[3]) {
    unsigned value = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%x", &value) != 1)
        return false;
    out[0] = static_cast<int>(value >> 16) & 0xFF;
    out[1] = static_cast<int>(value >> 8) & 0xFF;
    out[2] = static_cast<int>(value) & 0xFF;
    return true;
}

bool near(const unsigned char* p, const int color[3], int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - color[c]) > tolerance) return false;
    return true;
}

std::string describe(const unsigned char* p) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", p[0], p[1], p[2]);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: png_probe IMAGE.png PROBES\n";
        return 2;
    }
    Image image;
    int channels = 0;
    image.rgb = stbi_load(argv[1], &image.width, &image.height, &channels, 3);
    if (!image.rgb) {
        std::cerr << argv[1] << ": not a readable image\n";
        return 1;
    }
    std::ifstream probes(argv[2]);
    if (!probes) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 2;
    }
    int failed = 0, line_number = 0;
    std::string line;
    while (std::getline(probes, line)) {
        ++line_number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind, color_text;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, tolerance = 0, color[3];
        const std::string where = std::string(argv[2]) + ":" + std::to_string(line_number) + ": ";
        in >> kind;
        bool ok = false;
        std::string found;
        if (kind == "size" && in >> x0 >> y0) {
            ok = image.width == x0 && image.height == y0;
            found = std::to_string(image.width) + "x" + std::to_string(image.height);
        } else if (kind == "colours" && in >> x0) {
            std::set<int> seen;
            for (int i = 0; i < image.width * image.height; ++i) {
                const unsigned char* p = image.rgb + i * 3;
                seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
            ok = static_cast<int>(seen.size()) >= x0;
            found = std::to_string(seen.size()) + " colours";
        } else if (kind == "pixel" && in >> x0 >> y0 >> color_text >> tolerance &&
                   parse_color(color_text, color) && x0 >= 0 && y0 >= 0 && x0 < image.width &&
                   y0 < image.height) {
            ok = near(image.at(x0, y0), color, tolerance);
            found = describe(image.at(x0, y0));
        } else if (kind == "region" && in >> x0 >> y0 >> x1 >> y1 >> color_text >> tolerance &&
                   parse_color(color_text, color) && x0 >= 0 && y0 >= 0 && x1 <= image.width &&
                   y1 <= image.height) {
            for (int y = y0; y < y1 && !ok; ++y)
                for (int x = x0; x < x1 && !ok; ++x) ok = near(image.at(x, y), color, tolerance);
            found = "no such pixel";
        } else {
            std::cerr << where << "not a probe (or outside the image): " << line << "\n";
            ++failed;
            continue;
        }
        if (!ok) {
            std::cerr << where << line << ": found " << found << "\n";
            ++failed;
        }
    }
    stbi_image_free(image.rgb);
    if (failed) std::cerr << failed << (failed == 1 ? " probe failed\n" : " probes failed\n");
    return failed ? 1 : 0;
}
