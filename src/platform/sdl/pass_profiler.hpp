#pragma once

#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace vandor {

// The passes of a frame, in the order they draw.
enum class RenderPass { Shadow, Opaque, Sky, SeeThrough, Ui };
inline constexpr int kRenderPassCount = 5;

// What each pass of the last profiled frame cost: wall time and the fragments that passed the
// depth test (every fragment of the UI, which has none).
struct PassCosts {
    std::array<double, kRenderPassCount> milliseconds{};
    std::array<std::uint64_t, kRenderPassCount> fragments{};
};

// Times the passes of a frame while someone looks (the F3 overlay). Each pass is finished before
// the next one starts, so that its time is its own even on a renderer that draws a whole frame at
// once: Mesa's llvmpipe sorts a frame into tiles and draws every pass of a tile together, which
// makes its timer queries span the whole frame. Off, it costs nothing. Needs a current OpenGL 3.3
// context for its whole life.
class PassProfiler {
  public:
    PassProfiler() = default;
    ~PassProfiler();
    PassProfiler(const PassProfiler&) = delete;
    PassProfiler& operator=(const PassProfiler&) = delete;

    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    void begin(RenderPass pass);
    void end(RenderPass pass);
    // The costs of the passes drawn since enabled, each pass's latest.
    const PassCosts& costs() const { return costs_; }

  private:
    bool enabled_ = false;
    GLuint query_ = 0;
    std::chrono::steady_clock::time_point started_;
    PassCosts costs_;
};

// Starts and ends a pass with the profiler, when there is one.
class PassScope {
  public:
    PassScope(PassProfiler* profiler, RenderPass pass) : profiler_(profiler), pass_(pass) {
        if (profiler_) profiler_->begin(pass_);
    }
    ~PassScope() {
        if (profiler_) profiler_->end(pass_);
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

  private:
    PassProfiler* profiler_;
    RenderPass pass_;
};

}  // namespace vandor
