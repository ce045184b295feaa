/*
 * Brackets a pass between two glFinish calls with a clock reading after each, while a single
 * reused samples-passed query counts its fragments.
 */
#include "platform/sdl/pass_profiler.hpp"

namespace vandor {

PassProfiler::~PassProfiler() {
    if (query_) glDeleteQueries(1, &query_);
}

void PassProfiler::begin(RenderPass) {
    if (!enabled_) return;
    if (!query_) glGenQueries(1, &query_);
    // What earlier passes queued must not count against this one.
    glFinish();
    started_ = std::chrono::steady_clock::now();
    glBeginQuery(GL_SAMPLES_PASSED, query_);
}

void PassProfiler::end(RenderPass pass) {
    if (!enabled_ || !query_) return;
    glEndQuery(GL_SAMPLES_PASSED);
    glFinish();
    const auto index = static_cast<std::size_t>(pass);
    costs_.milliseconds[index] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
            .count();
    GLuint64 samples = 0;
    // Reading the result waits for it if need be, but the glFinish above has already completed the
    // pass.
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &samples);
    costs_.fragments[index] = samples;
}

}  // namespace vandor
