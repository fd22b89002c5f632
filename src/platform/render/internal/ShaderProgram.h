#pragma once
// A linked GLSL program with cached uniform locations. Sources are written in the
// subset that both GLSL 3.30 core and GLSL ES 3.00 accept; the version line is added here.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Result.h"

namespace platform {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // defines are lines such as "#define SKINNED\n" placed after the version line.
  // A failure carries the compiler's or linker's log.
  Result<void> Build(std::string_view vertex, std::string_view fragment, std::string_view defines, bool gles);
  GLuint Handle() const { return program_; }
  GLint Location(const char* name);

  void Set(const char* name, int value) { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) { glUniform1f(Location(name), value); }
  void Set(const char* name, glm::vec2 v) { glUniform2fv(Location(name), 1, &v.x); }
  void Set(const char* name, glm::vec3 v) { glUniform3fv(Location(name), 1, &v.x); }
  void Set(const char* name, glm::vec4 v) { glUniform4fv(Location(name), 1, &v.x); }
  void Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform
