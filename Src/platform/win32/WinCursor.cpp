/*
 * Keeps the cursor's position, clip rectangle, show count and shape in one shared state and passes
 * changes on to the window backend. Positions are stored in screen coordinates; a window's client
 * origin is subtracted before the backend sees them. Moves by the program and moves reported by
 * input go through the same clamp, so the stored position keeps to the clip rectangle.
 */
#include "platform/win32/WinCursor.h"

#include <algorithm>
#include <optional>

#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindowTable.h"

namespace {

// pos and clip are in screen coordinates; an empty clip leaves the cursor free.
struct CursorState {
  POINT pos{};
  std::optional<RECT> clip;
  int showCount = 0;
  HCURSOR current = nullptr;
};

CursorState& State() {
  static CursorState s_State;
  return s_State;
}

HCURSOR SystemCursor(int id) { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(id)); }

void ClampToClip(POINT* point) {
  const auto& clip = State().clip;
  if (clip) {
    // Right and bottom are exclusive: a clip from 0 to 640 lets x reach 639. The inner max keeps
    // the upper bound from dropping below the lower one, which std::clamp does not allow, so an
    // empty rectangle pins the point to its left or top edge.
    point->x = std::clamp(point->x, clip->left, std::max(clip->left, clip->right - 1));
    point->y = std::clamp(point->y, clip->top, std::max(clip->top, clip->bottom - 1));
  }
}

// The window whose client area holds the screen point; null when none.
ZanWindowRecord* WindowAt(const POINT& point) {
  ZanWindowRecord* hit = nullptr;
  ForEachWindow([&](ZanWindowRecord& rec) {
    // The first hit is kept, so overlapping windows resolve in the order ForEachWindow visits
    // them.
    if (hit == nullptr && rec.visible && point.x >= rec.clientOrigin.x &&
        point.y >= rec.clientOrigin.y && point.x < rec.clientOrigin.x + rec.clientWidth &&
        point.y < rec.clientOrigin.y + rec.clientHeight) {
      hit = &rec;
    }
  });
  return hit;
}

}  // namespace

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) {
    return FALSE;
  }
  *point = State().pos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  POINT point{x, y};
  ClampToClip(&point);
  State().pos = point;
  if (const ZanWindowRecord* rec = WindowAt(point)) {
    GetWindowBackend().WarpCursor(rec->hwnd, point.x - rec->clientOrigin.x,
                                  point.y - rec->clientOrigin.y);
  }
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || point == nullptr) {
    return FALSE;
  }
  point->x += rec->clientOrigin.x;
  point->y += rec->clientOrigin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || point == nullptr) {
    return FALSE;
  }
  point->x -= rec->clientOrigin.x;
  point->y -= rec->clientOrigin.y;
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  CursorState& state = State();
  const HWND main = GetMainWindowHandle();
  if (rect == nullptr) {
    state.clip.reset();
    GetWindowBackend().ConfineCursor(main, nullptr);
    return TRUE;
  }
  state.clip = *rect;
  // The stored position is pulled in at once, so GetCursorPos answers within the new clip before
  // the next input arrives.
  ClampToClip(&state.pos);
  if (const ZanWindowRecord* rec = FindWindowRecord(main)) {
    const RECT client{rect->left - rec->clientOrigin.x, rect->top - rec->clientOrigin.y,
                      rect->right - rec->clientOrigin.x, rect->bottom - rec->clientOrigin.y};
    GetWindowBackend().ConfineCursor(main, &client);
  }
  return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
  if (rect == nullptr) {
    return FALSE;
  }
  if (State().clip) {
    *rect = *State().clip;
    return TRUE;
  }
  // With no clip set, the answer is the whole screen.
  int width = 0;
  int height = 0;
  GetWindowBackend().GetScreenSize(&width, &height);
  *rect = {0, 0, width, height};
  return TRUE;
}

int ShowCursor(BOOL show) {
  CursorState& state = State();
  // The count has no limits: two hides from 0 give -2, and it takes two shows to bring the cursor
  // back.
  state.showCount += show ? 1 : -1;
  GetWindowBackend().SetCursorVisible(state.showCount >= 0);
  return state.showCount;
}

HCURSOR LoadCursorA(HINSTANCE instance, const char* name) {
  const auto id = reinterpret_cast<uintptr_t>(name);
  // name carries an id in its pointer value, so it is compared as a number and never read as a
  // string.
  if (instance != nullptr || (id != IDC_ARROW_ID && id != IDC_WAIT_ID)) {
    return nullptr;
  }
  return SystemCursor(static_cast<int>(id));
}

HICON LoadIconA(HINSTANCE, const char*) { return nullptr; }

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& state = State();
  const HCURSOR previous = state.current;
  state.current = cursor;
  const auto id = reinterpret_cast<uintptr_t>(cursor);
  // Other handles, null among them, are remembered for the next call's return value but leave the
  // backend's shape as it was.
  if (id == IDC_ARROW_ID || id == IDC_WAIT_ID) {
    GetWindowBackend().SetCursorShape(static_cast<int>(id));
  }
  return previous;
}

void NoteCursorAt(POINT* point) {
  ClampToClip(point);
  State().pos = *point;
}

void ResetCursorForTests() { State() = CursorState{}; }
