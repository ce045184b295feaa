#pragma once

#include <epoxy/gl.h>

#include <string>

namespace vandor {

// A linked GLSL 3.30 program. Compile and link errors are returned as text, never thrown.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Builds from vertex and fragment source; on failure returns false with `error` naming
    // `name`, the stage and the driver's message.
    bool build(const char* name, const char* vertex_source, const char* fragment_source,
               std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace vandor
