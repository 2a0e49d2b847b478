/*
 * Turns Windows touch messages into strokes and touch events. Init looks up the touch functions at
 * run time, registers the window and blocks gestures. OnTouch then fetches the records of each
 * message and gives them one by one to HandleRecord, which updates the contact's stroke and tells
 * the listener. The function table is shared by all managers and outlives them, while the window
 * handle is kept per manager until Clear.
 */
#include "app/touch/ZanTouchMgrWin.h"

#include <memory>
#include <new>

#include "app/touch/ZanTouchEvent.h"
#include "app/touch/ZanTouchHelper.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindow.h"

namespace {

using IsTouchWindowFunc = BOOL (*)(HWND, DWORD*);
using UnregisterTouchWindowFunc = BOOL (*)(HWND);
using RegisterTouchWindowFunc = BOOL (*)(HWND, DWORD);
using GetTouchInputInfoFunc = BOOL (*)(HTOUCHINPUT, UINT, TOUCHINPUT*, int);
using CloseTouchInputHandleFunc = BOOL (*)(HTOUCHINPUT);
using SetGestureConfigFunc = BOOL (*)(HWND, DWORD, UINT, GESTURECONFIG*, UINT);

// The pointers may be called without a null test once found is true, since it is set only when
// every lookup succeeded.
struct TouchFunctions {
  IsTouchWindowFunc isTouchWindow = nullptr;
  UnregisterTouchWindowFunc unregisterTouchWindow = nullptr;
  RegisterTouchWindowFunc registerTouchWindow = nullptr;
  GetTouchInputInfoFunc getTouchInputInfo = nullptr;
  CloseTouchInputHandleFunc closeTouchInputHandle = nullptr;
  SetGestureConfigFunc setGestureConfig = nullptr;
  bool found = false;
};

TouchFunctions s_Functions;

template <class Func>
bool Find(HMODULE module, const char* name, Func* out) {
  *out = reinterpret_cast<Func>(GetProcAddress(module, name));
  return *out != nullptr;
}

// Once found, the functions are kept for the rest of the run; a failed lookup is tried again.
bool LookUpTouchFunctions() {
  if (s_Functions.found) {
    return true;
  }
  HMODULE user32 = LoadLibraryA("USER32.DLL");
  if (user32 == nullptr) {
    return false;
  }
  // Filled locally and copied when complete, so a lookup that fails halfway leaves no stray
  // pointers in s_Functions.
  TouchFunctions f;
  f.found = Find(user32, "IsTouchWindow", &f.isTouchWindow) &&
            Find(user32, "UnregisterTouchWindow", &f.unregisterTouchWindow) &&
            Find(user32, "RegisterTouchWindow", &f.registerTouchWindow) &&
            Find(user32, "GetTouchInputInfo", &f.getTouchInputInfo) &&
            Find(user32, "CloseTouchInputHandle", &f.closeTouchInputHandle) &&
            Find(user32, "SetGestureConfig", &f.setGestureConfig);
  if (f.found) {
    s_Functions = f;
  }
  return f.found;
}

constexpr const char* kPenServiceProperty = "MicrosoftTabletPenServiceProperty";
// More records than any digitizer reports in one message: a damaged count, refused.
constexpr UINT kMaxRecords = 0xFFFF;

}  // namespace

// A derived class's part is already gone here, so the call names this class's own Term.
CZanTouchMgrWin::~CZanTouchMgrWin() { CZanTouchMgrWin::Term(); }

void CZanTouchMgrWin::Term() {
  // Comes before Clear, which forgets the handle. Both can be null when no Init has succeeded.
  if (s_Functions.unregisterTouchWindow != nullptr && m_hWnd != nullptr) {
    s_Functions.unregisterTouchWindow(m_hWnd);
  }
  Clear();
}

bool CZanTouchMgrWin::IsTouchAvailable() {
  // A digitizer that reports a single contact does not count: a maximum of 1 fails the test.
  return (GetSystemMetrics(SM_DIGITIZER) & NID_READY) != 0 && GetMaxTouches() > 1;
}

int CZanTouchMgrWin::GetMaxTouches() { return GetSystemMetrics(SM_MAXIMUMTOUCHES); }

void CZanTouchMgrWin::Clear() {
  CZanTouchMgrBase::Clear();
  m_hWnd = nullptr;
}

bool CZanTouchMgrWin::Init(HWND hwnd, CZanTouchHelper* listener) {
  if (hwnd == nullptr || listener == nullptr) {
    return false;
  }
  m_hWnd = hwnd;
  if (!IsTouchAvailable() || !LookUpTouchFunctions()) {
    m_hWnd = nullptr;
    return false;
  }
  m_pListener = listener;
  m_bInitialized = true;
  if (!s_Functions.registerTouchWindow(hwnd, TWF_WANTPALM)) {
    // Nothing is registered, so nothing may look live.
    Clear();
    return false;
  }
  // The fields are the gesture id, the settings wanted and the settings blocked.
  GESTURECONFIG blockAll{0, 0, 1};
  s_Functions.setGestureConfig(hwnd, 0, 1, &blockAll, sizeof blockAll);
  // Failure to make the atom or set the property does not fail Init.
  if (const ATOM atom = GlobalAddAtomA(kPenServiceProperty)) {
    SetPropA(hwnd, kPenServiceProperty, kPenServiceFlags);
    GlobalDeleteAtom(atom);
  }
  m_bInitialized = true;
  return true;
}

// A down makes the stroke, a move or an up looks it up by id, and an up also ends it. Needs
// m_pListener, so it may run only while the manager is initialized.
void CZanTouchMgrWin::HandleRecord(const TOUCHINPUT& record) {
  const uint32_t id = record.dwID;
  const bool primary = (record.dwFlags & TOUCHEVENTF_PRIMARY) != 0;
  // The record's time counts only if its mask says the field is filled; otherwise the clock stands
  // in.
  const uint32_t time =
      (record.dwMask & TOUCHINPUTMASKF_TIMEFROMSYSTEM) != 0 ? record.dwTime : timeGetTime();
  POINT pt{};
  // Windows gives touch positions in hundredths of a pixel: 12345 is pixel 123.
  m_pListener->ScreenToGame(&pt, record.x / 100, record.y / 100);

  CZanStroke* stroke = nullptr;
  uint32_t type = 0;
  // One record gives at most one event. If several flags are set, down wins over move and move
  // over up.
  if ((record.dwFlags & TOUCHEVENTF_DOWN) != 0) {
    stroke = CreateStroke(id, pt.x, pt.y, primary, time);
    type = CZanTouchEvent::kTypeDown;
  } else if ((record.dwFlags & TOUCHEVENTF_MOVE) != 0) {
    stroke = FindStroke(id);
    // A finger at rest adds no point and sends no event. The test uses converted coordinates, so a
    // movement too small to change them is dropped too.
    if (stroke != nullptr && stroke->IsLastPointAt(pt.x, pt.y)) {
      return;
    }
    type = CZanTouchEvent::kTypeMove;
  } else if ((record.dwFlags & TOUCHEVENTF_UP) != 0) {
    stroke = FindStroke(id);
    type = CZanTouchEvent::kTypeUp;
  }
  // Null for a contact whose down was not seen, for a stroke that could not be made, and for a
  // record with none of the three flags.
  if (stroke == nullptr) {
    return;
  }
  // CreateStroke has already stored the down position; adding it here would double it.
  if (type != CZanTouchEvent::kTypeDown) {
    stroke->AddPoint(pt.x, pt.y, time, 0);
  }
  // Heap-owned, so that a listener that keeps a reference keeps the event alive.
  auto* event = new (std::nothrow) CZanTouchEvent(type, id, primary, pt.x, pt.y, time);
  if (event != nullptr) {
    event->SetHeapOwned(true);
    SendEvent(event, stroke);
    event->Release();
  }
  // Done after the event, so the listener still gets the stroke with its final point. It is done
  // even when no event could be allocated, or the stroke would stay listed after the finger is
  // gone.
  if (type == CZanTouchEvent::kTypeUp) {
    RemoveStroke(stroke);
  }
}

// Closes the input handle only when it returns true; after false the handle is still the caller's
// concern.
bool CZanTouchMgrWin::OnTouch(UINT count, HTOUCHINPUT input) {
  if (!m_bInitialized || count == 0 || count > kMaxRecords) {
    return false;
  }
  const std::unique_ptr<TOUCHINPUT[]> records(new (std::nothrow) TOUCHINPUT[count]());
  if (!records) {
    return false;
  }
  if (!s_Functions.getTouchInputInfo(input, count, records.get(), sizeof(TOUCHINPUT))) {
    return false;
  }
  // Tested before each record, because the listener may call Term or Clear from inside an event,
  // and HandleRecord would then have no listener.
  for (UINT i = 0; i < count && m_bInitialized; ++i) {
    HandleRecord(records[i]);
  }
  s_Functions.closeTouchInputHandle(input);
  m_dwLastTouchTime = timeGetTime();
  return true;
}

void CZanTouchMgrWin::ResetTouchFunctionsForTests() { s_Functions = TouchFunctions{}; }
