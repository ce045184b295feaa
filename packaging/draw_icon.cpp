// Draws the game's icon, a gun sight on a dark tile, as a SIZE x SIZE PNG:
//   vandor_draw_icon SIZE FILE
// The build draws it, so that no image file lives in the repository.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Coverage of the shapes at a point of the unit square (0..1 on both axes, y down).
Rgba shade(float x, float y) {
    const float cx = x - 0.5f, cy = y - 0.5f;
    // The tile: a square with rounded corners, lighter at the top.
    const float corner = 0.18f, half = 0.47f;
    const float qx = std::max(std::abs(cx) - (half - corner), 0.0f);
    const float qy = std::max(std::abs(cy) - (half - corner), 0.0f);
    if (std::hypot(qx, qy) > corner) return {0, 0, 0, 0};
    const float light = 1.0f - 0.35f * y;
    Rgba colour{0.13f * light, 0.17f * light, 0.21f * light, 1.0f};

    const Rgba sight{0.96f, 0.55f, 0.16f, 1.0f};
    const float radius = std::hypot(cx, cy);
    const bool ring = std::abs(radius - 0.27f) < 0.035f;
    // Four ticks from the ring inwards, with a gap around the centre.
    const bool tick_x = std::abs(cy) < 0.022f && std::abs(cx) > 0.09f && std::abs(cx) < 0.38f;
    const bool tick_y = std::abs(cx) < 0.022f && std::abs(cy) > 0.09f && std::abs(cy) < 0.38f;
    const bool dot = radius < 0.035f;
    if (ring || tick_x || tick_y || dot) colour = sight;
    return colour;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: vandor_draw_icon SIZE FILE   (SIZE 16-1024)\n");
        return 2;
    }
    // Four by four samples a pixel smooth the edges.
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = shade((px + (sx + 0.5f) / kSamples) / size,
                                         (py + (sy + 0.5f) / kSamples) / size);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const float alpha = sum.a / (kSamples * kSamples);
            const auto channel = [&](float premultiplied) {
                const float value = sum.a > 0 ? premultiplied / sum.a : 0.0f;
                return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    if (stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "vandor_draw_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
