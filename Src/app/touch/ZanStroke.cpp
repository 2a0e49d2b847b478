/*
 * Keeps one finger's path as an array of reference-counted points, together with the contact's id,
 * serial and start time. Init fills the fields and adds the first point, later points come through
 * AddPoint, and Reset forgets both. The serial counter is shared by all strokes.
 */
#include "app/touch/ZanStroke.h"

#include <new>

namespace {
int32_t s_nNextSerial = 1;
}  // namespace

CZanStroke::~CZanStroke() { m_Points.RemoveAllAndFree(); }

bool CZanStroke::Init(uint32_t id, int32_t x, int32_t y, bool primary, uint32_t time) {
  m_bPrimary = primary;
  m_dwId = id;
  m_dwStartTime = time;
  // The serial is used up even if the first point then cannot be added.
  m_nSerial = s_nNextSerial++;
  if (AddPoint(x, y, time, 0) == nullptr) {
    return false;
  }
  // Active only once the stroke has a point.
  m_bActive = true;
  return true;
}

void CZanStroke::Term() {
  ClearPoints();
  Reset();
}

bool CZanStroke::AddPoint(CZanStrokePoint* point) {
  if (point == nullptr) {
    return false;
  }
  // Marked before the add, so that the array's later release can delete the point.
  point->SetHeapOwned(true);
  return m_Points.Add(point);
}

CZanStrokePoint* CZanStroke::AddPoint(int32_t x, int32_t y, uint32_t time, uint32_t flags) {
  auto* point = new (std::nothrow) CZanStrokePoint(x, y, time, flags);
  if (point == nullptr) {
    return nullptr;
  }
  if (!AddPoint(point)) {
    delete point;
    return nullptr;
  }
  // The array's reference is now the only one.
  point->Release();
  return point;
}

CZanStrokePoint* CZanStroke::GetPoint(int32_t index) {
  return static_cast<CZanStrokePoint*>(m_Points.GetAt(index));
}

// With no points this asks for index -1.
CZanStrokePoint* CZanStroke::GetLastPoint() { return GetPoint(m_Points.GetCount() - 1); }

bool CZanStroke::IsLastPointAt(int32_t x, int32_t y) {
  const CZanStrokePoint* last = GetLastPoint();
  return last != nullptr && last->m_nX == x && last->m_nY == y;
}

void CZanStroke::Reset() {
  m_bActive = false;
  m_bPrimary = false;
  m_dwId = 0;
  m_nSerial = 0;
  m_dwStartTime = 0;
  m_Points.RemoveAllAndFree();
}

void CZanStroke::ClearPoints() { m_Points.RemoveAll(); }

void CZanStroke::ResetSerialsForTests() { s_nNextSerial = 1; }
