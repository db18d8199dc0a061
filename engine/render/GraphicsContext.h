#pragma once

namespace rp {

class Renderer;

// A surface with a current OpenGL (ES 3.0 or desktop 3.3 core) context that the renderer draws into:
// a window, or an off-screen one. GL objects belong to the renderer; the context tells the renderer to
// let go of them before the context goes away.
class GraphicsContext {
 public:
  GraphicsContext() = default;
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;
  virtual ~GraphicsContext();

  // Size of what is drawn, in pixels (larger than the window's size on high-density screens).
  virtual int drawableWidth() const = 0;
  virtual int drawableHeight() const = 0;
  // OpenGL ES (true) or desktop core OpenGL (false): the shaders' first line differs.
  virtual bool isGles() const = 0;
  virtual void makeCurrent() = 0;
  // Looks a GL function up in this context.
  virtual void* procAddress(const char* name) const = 0;

 protected:
  // Called by the owner while the context is still current, just before it is destroyed.
  void releaseRenderer();

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;
};

}  // namespace rp
