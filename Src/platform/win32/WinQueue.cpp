/*
 * Keeps one process-wide message queue behind the Win32 calls. Posted messages and input wait in
 * separate deques, a quit is a flag with a code, and paint is made on demand from the window
 * table. PeekMessageA lets the backend deliver its events first and then tries the sources in
 * turn; TranslateMessage feeds characters back into the posted messages, and DispatchMessageA
 * hands a message to its window. There is no lock, so the calls belong on one thread.
 */
#include "platform/win32/WinQueue.h"

#include <deque>

#include "platform/win32/Clock.h"
#include "platform/win32/TerminationSignals.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinTouch.h"
#include "platform/win32/WinWindow.h"
#include "platform/win32/WinWindowTable.h"

namespace {

struct InputEntry {
  MSG msg;
  int vk;
};

struct MessageQueue {
  std::deque<MSG> posted;
  std::deque<InputEntry> input;
  // Being a flag, several PostQuitMessage calls before retrieval give a single WM_QUIT with the
  // last code.
  bool quitPending = false;
  int quitCode = 0;
};

MessageQueue& Queue() {
  static MessageQueue s_Queue;
  return s_Queue;
}

// A null hwnd accepts every window and thread messages too; 0 and 0 accept every number. Otherwise
// both ends are included: 0x0100 to 0x0102 takes WM_KEYDOWN, WM_KEYUP and WM_CHAR but not
// WM_SYSKEYDOWN.
bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd != nullptr && msg.hwnd != hwnd) {
    return false;
  }
  return (filterMin == 0 && filterMax == 0) ||
         (msg.message >= filterMin && msg.message <= filterMax);
}

// Time and cursor position are those of this call: the moment of posting for posted messages, of
// retrieval for quit and paint.
MSG Stamp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, timeGetTime(), {}};
  GetCursorPos(&msg.pt);
  return msg;
}

// A message dropped undelivered still owns its touch handle, which would leak if it weren't closed
// here.
void ReleaseCarriedData(const MSG& msg) {
  if (msg.message == WM_TOUCH) {
    CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(msg.lParam));
  }
}

bool TakePosted(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  auto& posted = Queue().posted;
  // Searching from the oldest leaves skipped messages in place and in order for a later, wider
  // filter.
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (Matches(*it, hwnd, filterMin, filterMax)) {
      *out = *it;
      if (remove) {
        posted.erase(it);
      }
      return true;
    }
  }
  return false;
}

// As on Windows, a pending quit is retrieved whatever the range filter asks for, so a filtered
// loop still sees it.
bool TakeQuit(MSG* out, bool remove) {
  MessageQueue& queue = Queue();
  if (!queue.quitPending) {
    return false;
  }
  *out = Stamp(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
  if (remove) {
    queue.quitPending = false;
  }
  return true;
}

bool TakeInput(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  auto& input = Queue().input;
  for (auto it = input.begin(); it != input.end(); ++it) {
    if (Matches(it->msg, hwnd, filterMin, filterMax)) {
      *out = it->msg;
      if (remove) {
        // Copied first, because the erase destroys the entry that holds it.
        const int vk = it->vk;
        input.erase(it);
        NoteInputRemoved(*out, vk);
      }
      return true;
    }
  }
  return false;
}

// WM_PAINT is never queued: it is made while a visible window needs painting.
bool TakePaint(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax) {
  // Once this is set the remaining callbacks return at once, so the first matching window wins.
  // Nothing is removed, so the same paint comes back until the window no longer needs it.
  bool found = false;
  ForEachWindow([&](ZanWindowRecord& rec) {
    if (found || !rec.needsPaint || !rec.visible || rec.destroying) {
      return;
    }
    const MSG paint = Stamp(rec.hwnd, WM_PAINT, 0, 0);
    if (Matches(paint, hwnd, filterMin, filterMax)) {
      *out = paint;
      found = true;
    }
  });
  return found;
}

int CharacterOf(const MSG& msg) {
  switch (static_cast<int>(msg.wParam)) {
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_RETURN:
      return 13;
    case VK_ESCAPE:
      return 27;
    default:
      break;
  }
  const int vk = static_cast<int>(msg.wParam);
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  // Ctrl+C gives 'C' - 'A' + 1 = 3. With Alt also down there is no character, since on Windows
  // AltGr reads as Ctrl plus Alt.
  if (ctrl && !alt && vk >= 'A' && vk <= 'Z') {
    return vk - 'A' + 1;
  }
  return 0;
}

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (msg == nullptr) {
    return FALSE;
  }
  GetWindowBackend().PumpEvents();
  if (TakeTerminationRequest()) {
    InputClose(GetMainWindowHandle());
  }
  const bool removing = (remove & PM_REMOVE) != 0;
  // Evaluation stops at the first source that yields, so one call takes at most one message, and
  // paint waits until the others have no match.
  if (TakePosted(msg, hwnd, filterMin, filterMax, removing) ||
      TakeQuit(msg, removing) ||
      TakeInput(msg, hwnd, filterMin, filterMax, removing) ||
      TakePaint(msg, hwnd, filterMin, filterMax)) {
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
    return FALSE;
  }
  const int ch = CharacterOf(*msg);
  if (ch != 0) {
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Posted messages are retrieved before input, so the WM_CHAR 13 of Enter arrives ahead of a
    // WM_KEYUP already waiting.
    Queue().posted.push_back(Stamp(msg->hwnd, charMessage, static_cast<WPARAM>(ch), msg->lParam));
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) {
    return 0;
  }
  const LRESULT result = SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A window that handled its paint itself has painted; asking again would starve the loop.
  if (msg->message == WM_PAINT) {
    ValidateRect(msg->hwnd, nullptr);
  }
  return result;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && !IsWindow(hwnd)) {
    return FALSE;
  }
  Queue().posted.push_back(Stamp(hwnd, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Queue().quitPending = true;
  Queue().quitCode = exitCode;
}

void QueueInputMessage(const MSG& msg, int vk) {
  auto& input = Queue().input;
  // Only the newest entry may be replaced, so a move never passes a click: move, move, button
  // down, move leaves three entries.
  if (msg.message == WM_MOUSEMOVE && !input.empty() && input.back().msg.message == WM_MOUSEMOVE &&
      input.back().msg.hwnd == msg.hwnd) {
    input.back() = {msg, vk};
    return;
  }
  input.push_back({msg, vk});
}

void PurgeWindowMessages(HWND hwnd) {
  MessageQueue& queue = Queue();
  // The predicate runs once for each message, so a touch handle is closed once, just before its
  // message goes.
  std::erase_if(queue.posted, [hwnd](const MSG& msg) {
    if (msg.hwnd != hwnd) {
      return false;
    }
    ReleaseCarriedData(msg);
    return true;
  });
  std::erase_if(queue.input, [hwnd](const InputEntry& entry) {
    if (entry.msg.hwnd != hwnd) {
      return false;
    }
    ReleaseCarriedData(entry.msg);
    return true;
  });
}

void ResetMessageQueueForTests() {
  MessageQueue& queue = Queue();
  for (const MSG& msg : queue.posted) {
    ReleaseCarriedData(msg);
  }
  for (const InputEntry& entry : queue.input) {
    ReleaseCarriedData(entry.msg);
  }
  // Assigning a fresh queue also forgets a pending quit; it closes no handles, hence the loops
  // above.
  queue = MessageQueue{};
}
