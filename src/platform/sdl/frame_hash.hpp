#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vandor {

// A 64-bit FNV-1a-style digest of what a frame draws, to tell a frame that changed from one that
// did not. Collisions only cost a missed redraw of one frame, and are astronomically rare.
class FrameHash {
  public:
    // Eight bytes at a time: a frame's shapes are hundreds of kilobytes.
    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            mix(word);
        }
        for (; i < bytes; ++i) mix(p[i]);
    }
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&value, sizeof value);
    }
    std::uint64_t value() const { return value_; }

  private:
    void mix(std::uint64_t v) { value_ = (value_ ^ v) * 1099511628211ull; }

    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace vandor
