#include "platform/sdl/sdl_view.h"

#include <SDL.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CB_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CB_LEAK_CHECKED 1
#endif

#ifdef CB_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace cb::sdl {

namespace {

// Under the leak checker only: Mesa's GL driver keeps a few allocations until the process ends
// and is unloaded when the display closes, after which the checker cannot name them (and so
// cannot suppress them as the driver's). Keeping every library loaded so far mapped until exit
// lets it.
void keepDriverLibrariesLoaded() {
#ifdef CB_LEAK_CHECKED
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

std::unique_ptr<SdlView> SdlView::create(const WindowOptions& options, const GLContextAttrs& attrs,
                                         std::string& error) {
  // GL ES through EGL wherever the driver offers both (X11, Wayland, the offscreen driver).
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // Each finger is a touch of its own and the mouse is finger 0: no synthesised duplicates.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlView> view(new SdlView());

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int w = options.size.width > 0 ? int(options.size.width) : 1280;
  int h = options.size.height > 0 ? int(options.size.height) : 720;
  view->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!view->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  view->context_ = SDL_GL_CreateContext(view->window_);
  if (!view->context_) {
    error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(view->window_, view->context_) != 0) {
    error = std::string("cannot use the OpenGL ES 2 context: ") + SDL_GetError();
    return nullptr;
  }
  view->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  keepDriverLibrariesLoaded();
  return view;
}

SdlView::~SdlView() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlView::getFrameSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return Size(float(w), float(h));
}

Size SdlView::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Size(float(w), float(h));
}

Vec2 SdlView::pixelScale() const {
  Size win = windowSize();
  Size px = getFrameSize();
  if (win.width <= 0 || win.height <= 0) return Vec2(1, 1);
  return Vec2(px.width / win.width, px.height / win.height);
}

void SdlView::swap() {
  SDL_GL_SwapWindow(window_);
}

uint32_t SdlView::windowId() const {
  return SDL_GetWindowID(window_);
}

}  // namespace cb::sdl
