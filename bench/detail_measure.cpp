// How much detail a picture shows: the mean absolute difference between each pixel's grey and
// the mean grey of its four neighbours, over the middle two thirds of the picture (in both
// directions), on a scale where black is 0 and white 1. Flat-coloured faces score near 0;
// patterned, lit surfaces score higher. Prints one line per picture: the figure and the file.
//   detail_measure PICTURE.png...

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <stb_image.h>

namespace {

// The mean difference, or a negative number when the picture cannot be read or is too small.
double detail_of(const char* path) {
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(path, &width, &height, &channels, 3);
    if (!rgb) return -1.0;
    std::vector<double> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = (0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2]) / 255.0;
    stbi_image_free(rgb);
    const int x0 = std::max(width / 6, 1), x1 = std::min(width - width / 6, width - 1);
    const int y0 = std::max(height / 6, 1), y1 = std::min(height - height / 6, height - 1);
    if (x0 >= x1 || y0 >= y1) return -1.0;
    const auto at = [&](int x, int y) {
        return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    };
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double around = (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1)) / 4;
            sum += std::abs(at(x, y) - around);
        }
    return sum / (static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: detail_measure PICTURE.png...\n");
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const double detail = detail_of(argv[i]);
        if (detail < 0.0) {
            std::fprintf(stderr, "%s: not a readable picture\n", argv[i]);
            ++failed;
            continue;
        }
        std::printf("%.4f %s\n", detail, argv[i]);
    }
    return failed ? 1 : 0;
}
