/*
 * Compares a window's geometry as SDL records it with what the X server holds. One call reports
 * the real client size, the other moves and resizes the window to match SDL's record. Both first
 * get the X display and window id from SDL; under another video driver that fails, so the size
 * then comes from SDL and the placing does nothing.
 */
#include "platform/gfx/GfxWindowGeometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <thread>

namespace {

constexpr auto kPlaceWait = std::chrono::milliseconds(1000);
constexpr auto kPlacePoll = std::chrono::milliseconds(10);

struct ServerWindow {
  Display* display = nullptr;
  Window window = 0;
};

bool ServerWindowOf(SDL_Window* window, ServerWindow* out) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was built with, so it is filled
  // in before the query.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  out->display = info.info.x11.display;
  out->window = info.info.x11.window;
  return true;
}

// Where the window should be, in root coordinates, by SDL's record.
SDL_Rect RecordedPlace(SDL_Window* window) {
  SDL_Rect place{};
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 &&
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &place) == 0) {
    return place;
  }
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.w, &place.h);
  return place;
}

SDL_Rect ServerPlace(const ServerWindow& w) {
  // Waits until the server has handled all queued requests, so that the attributes read next
  // reflect a resize sent just before.
  XSync(w.display, False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(w.display, w.window, &attributes) == 0) {
    return SDL_Rect{};
  }
  int x = 0;
  int y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame;
  // translating the window's own origin yields root coordinates.
  XTranslateCoordinates(w.display, w.window, DefaultRootWindow(w.display), 0, 0, &x, &y, &child);
  return SDL_Rect{x, y, attributes.width, attributes.height};
}

bool SameSize(const SDL_Rect& a, const SDL_Rect& b) { return a.w == b.w && a.h == b.h; }

}  // namespace

bool GfxTrueWindowSize(SDL_Window* window, int* width, int* height) {
  if (window == nullptr) {
    return false;
  }
  ServerWindow server;
  const SDL_Rect place = ServerWindowOf(window, &server) ? ServerPlace(server) : SDL_Rect{};
  if (place.w > 0 && place.h > 0) {
    *width = place.w;
    *height = place.h;
    return true;
  }
  SDL_GetWindowSize(window, width, height);
  return true;
}

void GfxPlaceWindowAsRecorded(SDL_Window* window) {
  ServerWindow server;
  if (!ServerWindowOf(window, &server)) {
    return;
  }
  const SDL_Rect wanted = RecordedPlace(window);
  // Only sizes are compared: a window of the right size at another position stays where it is.
  if (wanted.w <= 0 || wanted.h <= 0 || SameSize(ServerPlace(server), wanted)) {
    return;
  }
  // A window manager would have sized it by now; without one the server does as it is asked.
  XMoveResizeWindow(server.display, server.window, wanted.x, wanted.y,
                    static_cast<unsigned>(wanted.w), static_cast<unsigned>(wanted.h));
  const auto end = std::chrono::steady_clock::now() + kPlaceWait;
  while (!SameSize(ServerPlace(server), wanted) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(kPlacePoll);
  }
}
