/*
 * Compiles a vertex and a fragment shader behind a shared header, links them, and looks up
 * uniforms by name. Build must succeed before Location is used. The Set overloads write to
 * whichever program is current, so this one must be made current first.
 */
#include "platform/render/internal/ShaderProgram.h"

#include <vector>

namespace platform {
namespace {

Result<GLuint> Compile(GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the text terminated even when the driver reports a log length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return Fail(std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data());
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

Result<void> ShaderProgram::Build(std::string_view vertex, std::string_view fragment,
                                  std::string_view defines, bool gles) {
  // The version line must precede everything else. ES has no default fragment precision for float
  // or sampler2DShadow, so the header supplies both.
  const std::string header = std::string(gles ? "#version 300 es\nprecision highp float;\nprecision highp "
                                                "sampler2DShadow;\n"
                                              : "#version 330 core\n") +
                             std::string(defines) + "\n";
  const Result<GLuint> vs = Compile(GL_VERTEX_SHADER, header + std::string(vertex));
  if (!vs) return vs.AsFailure();
  const Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragment));
  if (!fs) {
    glDeleteShader(*vs);
    return fs.AsFailure();
  }
  program_ = glCreateProgram();
  glAttachShader(program_, *vs);
  glAttachShader(program_, *fs);
  glLinkProgram(program_);
  // Attached shaders are only flagged here; GL frees them once the program is deleted.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof(log) - 1, nullptr, log);
    glDeleteProgram(program_);
    // Resetting to 0 stops the destructor from deleting the same name again.
    program_ = 0;
    return Fail(std::string("link: ") + log);
  }
  return {};
}

// A missing uniform's -1 is cached too, and glUniform calls silently ignore that location.
GLint ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  locations_.emplace(name, location);
  return location;
}

}  // namespace platform
