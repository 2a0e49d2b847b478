/*
 * Keeps the list of strokes for the fingers that are down and passes events to one listener.
 * CreateStroke builds and lists a stroke, and the find, walk and remove methods work on that list.
 * All callers share one iterator, so only one walk can run at a time. Whatever takes strokes off
 * the list also resets the iterator.
 */
#include "app/touch/ZanTouchMgrBase.h"

#include "app/touch/ZanTouchHelper.h"
#include <new>

#include "platform/win32/Clock.h"

// m_Strokes is declared before m_Iterator, so the list exists when its address is taken and is
// destroyed after the iterator.
CZanTouchMgrBase::CZanTouchMgrBase() : m_Iterator(&m_Strokes) {}

CZanTouchMgrBase::~CZanTouchMgrBase() {
  m_Strokes.RemoveAllAndFree();
  m_Iterator.Reset();
}

bool CZanTouchMgrBase::Init(CZanTouchHelper* listener) {
  if (listener == nullptr) {
    return false;
  }
  // The listener is borrowed, with no reference taken: it must live until Clear.
  m_pListener = listener;
  m_bInitialized = true;
  return true;
}

void CZanTouchMgrBase::Term() { Clear(); }

bool CZanTouchMgrBase::StampTouchTime() {
  m_dwLastTouchTime = timeGetTime();
  return true;
}

CZanStroke* CZanTouchMgrBase::CreateStroke(uint32_t id, int32_t x, int32_t y, bool primary,
                                           uint32_t time) {
  auto* stroke = new (std::nothrow) CZanStroke();
  if (stroke == nullptr) {
    return nullptr;
  }
  // Init runs first, so a stroke is listed only once it has its id and first point.
  if (!stroke->Init(id, x, y, primary, time) || !AddStroke(stroke)) {
    delete stroke;
    return nullptr;
  }
  // The list's reference is now the only one.
  stroke->Release();
  return stroke;
}

bool CZanTouchMgrBase::AddStroke(CZanStroke* stroke) {
  if (stroke == nullptr) {
    return false;
  }
  stroke->SetHeapOwned(true);
  return m_Strokes.AddTail(stroke);
}

// The search starts at the oldest stroke, so if two share an id the earlier one is found.
CZanStroke* CZanTouchMgrBase::FindStroke(uint32_t id) {
  for (auto* elem = m_Strokes.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    auto* stroke = static_cast<CZanStroke*>(elem->GetObject());
    if (stroke->HasId(id)) {
      return stroke;
    }
  }
  return nullptr;
}

CZanStroke* CZanTouchMgrBase::GetFirstStroke() {
  m_Iterator.Reset();
  return GetNextStroke();
}

// After a RemoveStroke in mid-walk the next call starts from the head again, so strokes already
// seen can come back.
CZanStroke* CZanTouchMgrBase::GetNextStroke() {
  return m_Iterator.HasNext() ? static_cast<CZanStroke*>(m_Iterator.Next()) : nullptr;
}

CZanStroke* CZanTouchMgrBase::FindStrokeBySerial(int32_t serial) {
  for (auto* elem = m_Strokes.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    auto* stroke = static_cast<CZanStroke*>(elem->GetObject());
    if (stroke->GetSerial() == serial) {
      return stroke;
    }
  }
  return nullptr;
}

bool CZanTouchMgrBase::RemoveStroke(CZanStroke* stroke) {
  if (stroke == nullptr) {
    return false;
  }
  // The walk of GetFirstStroke and GetNextStroke may stand on this stroke's node; it starts over
  // rather than keep a pointer into a removed node.
  const bool removed = m_Strokes.Remove(stroke);
  m_Iterator.Reset();
  return removed;
}

void CZanTouchMgrBase::RemoveAllStrokes() {
  m_Strokes.RemoveAll();
  m_Iterator.Reset();
}

void CZanTouchMgrBase::AddStrokePoint(uint32_t id, int32_t x, int32_t y, uint32_t time,
                                      uint32_t flags) {
  if (CZanStroke* stroke = FindStroke(id)) {
    stroke->AddPoint(x, y, time, flags);
  }
}

// The last touch time is kept; a new Init is needed before SendEvent works again.
void CZanTouchMgrBase::Clear() {
  m_bInitialized = false;
  m_pListener = nullptr;
  m_Strokes.RemoveAllAndFree();
  m_Iterator.Reset();
}

bool CZanTouchMgrBase::SendEvent(CZanTouchEvent* event, CZanStroke* stroke) {
  // A null stroke is let through to the listener; a null event is not.
  if (!m_bInitialized || m_pListener == nullptr || event == nullptr) {
    return false;
  }
  return m_pListener->OnTouchEvent(event, stroke);
}
