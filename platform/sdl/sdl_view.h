#pragma once
// The desktop window with its OpenGL ES 2 context, as the engine's drawing view.

#include <memory>
#include <string>

#include "engine/runtime/application.h"
#include "engine/runtime/view.h"

struct SDL_Window;

namespace cb::sdl {

struct WindowOptions {
  Size size{1280, 720};     // window pixels; any size, portrait too
  bool fullscreen = false;  // the desktop's size instead
  bool hidden = false;      // never shown (screenshots, tests)
  std::string title = "Critter Boutique";
};

class SdlView : public View {
 public:
  // Opens SDL video, the window and a GL ES 2.0 context with the app's attributes, makes the
  // context current and turns vsync on where the driver has it. nullptr with `error` set when
  // any of it fails.
  static std::unique_ptr<SdlView> create(const WindowOptions& options, const GLContextAttrs& attrs,
                                         std::string& error);
  ~SdlView() override;
  SdlView(const SdlView&) = delete;
  SdlView& operator=(const SdlView&) = delete;

  // The drawable size in pixels (what the engine lays out and draws on).
  Size getFrameSize() const override;
  // The window's size in the units SDL reports mouse positions in.
  Size windowSize() const;
  // Window units to drawable pixels (1 unless the screen is high-density).
  Vec2 pixelScale() const;

  void swap();
  bool hasVsync() const { return vsync_; }
  SDL_Window* window() const { return window_; }
  uint32_t windowId() const;

 private:
  SdlView() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace cb::sdl
