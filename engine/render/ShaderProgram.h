/*
 * Holds the name of one linked program and the uniform locations found so far, and overloads set()
 * for the value types the shaders take. create() comes first, then use() before the set() calls,
 * since glUniform writes to the program in use and not to this object. Nothing is freed when the
 * object dies, because deleting a program needs the GL functions and a current context: the owner
 * calls destroy().
 */
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/GLFunctions.h"

namespace rp {

// One linked GLSL program. Sources are written once for both GL kinds; the first line is chosen here.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  // A copy would hold the same program name, and destroying one would leave the other with a dead
  // name.
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the compiler's log in `error`.
  bool create(const GLFunctions& gl, bool gles, std::string_view vertex, std::string_view fragment,
              std::string& error);
  void destroy(const GLFunctions& gl);
  void abandon() { program_ = 0; }

  GLuint id() const { return program_; }
  void use(const GLFunctions& gl) const { gl.UseProgram(program_); }

  GLint location(const GLFunctions& gl, const char* name);
  void set(const GLFunctions& gl, const char* name, float v) { gl.Uniform1f(location(gl, name), v); }
  void set(const GLFunctions& gl, const char* name, int v) { gl.Uniform1i(location(gl, name), v); }
  void set(const GLFunctions& gl, const char* name, const Vector2& v) {
    gl.Uniform2f(location(gl, name), v.x, v.y);
  }
  void set(const GLFunctions& gl, const char* name, const Vector3& v) {
    gl.Uniform3f(location(gl, name), v.x, v.y, v.z);
  }
  void set(const GLFunctions& gl, const char* name, const Vector4& v) {
    gl.Uniform4f(location(gl, name), v.x, v.y, v.z, v.w);
  }
  void set(const GLFunctions& gl, const char* name, const Color& c) {
    gl.Uniform4f(location(gl, name), c.r, c.g, c.b, c.a);
  }
  void set(const GLFunctions& gl, const char* name, const Matrix4& m);

 private:
  static GLuint Compile(const GLFunctions& gl, GLenum kind, const std::string& source, std::string& error);

  // 0 means no program; destroy() and a failed link return to it.
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace rp
