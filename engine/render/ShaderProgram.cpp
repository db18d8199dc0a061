/*
 * Builds a GLSL program from two sources and sets its uniforms by name. create() puts the version
 * line in front of each source, compiles both through Compile() and links them, ending with either
 * a usable program_ or a failure text in error. The matrix setter goes through location(), which
 * asks the driver for a name once and then answers from locations_. The GL calls need the context
 * that owns the program to be current.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace rp {

GLuint ShaderProgram::Compile(const GLFunctions& gl, GLenum kind, const std::string& source,
                              std::string& error) {
  const GLuint shader = gl.CreateShader(kind);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The length includes the closing null and is 0 when there is no log; the minimum of one zeroed
  // byte keeps log.data() a valid, empty string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  gl.DeleteShader(shader);
  return 0;
}

bool ShaderProgram::create(const GLFunctions& gl, bool gles, std::string_view vertex,
                           std::string_view fragment, std::string& error) {
  const std::string header =
      gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  const GLuint vs = Compile(gl, GL_VERTEX_SHADER, header + std::string(vertex), error);
  if (vs == 0) return false;
  const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, header + std::string(fragment), error);
  if (fs == 0) {
    gl.DeleteShader(vs);
    return false;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  gl.LinkProgram(program_);
  // A shader deleted while attached is only marked; GL frees it together with the program, so no
  // shader handles need keeping.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  gl.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  gl.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("link: ") + log.data();
  gl.DeleteProgram(program_);
  program_ = 0;
  return false;
}

void ShaderProgram::destroy(const GLFunctions& gl) {
  if (program_ != 0) gl.DeleteProgram(program_);
  program_ = 0;
  locations_.clear();
}

GLint ShaderProgram::location(const GLFunctions& gl, const char* name) {
  auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  const GLint loc = gl.GetUniformLocation(program_, name);
  // A uniform the linker dropped gives -1, which is kept as well; GL silently ignores a set to
  // location -1.
  locations_.emplace(name, loc);
  return loc;
}

void ShaderProgram::set(const GLFunctions& gl, const char* name, const Matrix4& m) {
  gl.UniformMatrix4fv(location(gl, name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace rp
