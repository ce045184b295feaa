/*
 * Compiles and links a pair of shaders into a program, passing the driver's log back as text.
 * build works on local objects and touches id_ only after the link succeeds, so a failed rebuild
 * leaves the earlier program usable.
 */
#include "platform/sdl/gl_program.hpp"

#include <algorithm>
#include <vector>

namespace vandor {

namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (is_program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the driver's log in `error` and the shader already deleted; on
// success the caller owns the shader.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertex_source, const char* fragment_source,
                      std::string& error) {
    std::string message;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, message);
    if (!vs) {
        error = std::string("the ") + name + " vertex shader does not compile: " + message;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, message);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("the ") + name + " fragment shader does not compile: " + message;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program is deleted, so
    // the paths below need not free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string("the ") + name + " shaders do not link: " + info_log(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace vandor
