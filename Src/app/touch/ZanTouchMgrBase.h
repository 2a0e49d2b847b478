#pragma once

#include <cstdint>

#include "app/touch/ZanStroke.h"
#include "foundation/collection/ZanCollectionList.h"
#include "foundation/collection/ZanIteratorList.h"
#include "foundation/object/ZanObject.h"

class CZanTouchEvent;
class CZanTouchHelper;

// Keeps one stroke per finger that is down, in the order the contacts went down, and hands touch
// events to the listener.
class CZanTouchMgrBase : public CZanObject {
public:
  CZanTouchMgrBase();
  ~CZanTouchMgrBase() override;

  virtual bool Init(CZanTouchHelper* listener);
  virtual void Term();
  virtual bool IsInitialized() { return m_bInitialized; }
  virtual bool IsTouchAvailable() = 0;
  virtual int GetMaxTouches() = 0;
  virtual uint32_t GetLastTouchTime() { return m_dwLastTouchTime; }
  virtual bool StampTouchTime();
  virtual int32_t GetStrokeCount() { return m_Strokes.GetCount(); }
  // A new stroke held by the manager's list only; null when it could not be made or added.
  virtual CZanStroke* CreateStroke(uint32_t id, int32_t x, int32_t y, bool primary, uint32_t time);
  virtual bool AddStroke(CZanStroke* stroke);
  virtual CZanStroke* FindStroke(uint32_t id);
  virtual CZanStroke* GetFirstStroke();
  virtual CZanStroke* GetNextStroke();
  virtual CZanStroke* FindStrokeBySerial(int32_t serial);
  virtual bool HasStrokeSerial(int32_t serial) { return FindStrokeBySerial(serial) != nullptr; }
  virtual bool RemoveStrokeById(uint32_t id) { return RemoveStroke(FindStroke(id)); }
  // Drops the list's reference, which deletes the stroke unless the program holds one.
  virtual bool RemoveStroke(CZanStroke* stroke);
  virtual void RemoveAllStrokes();
  virtual void AddStrokePoint(uint32_t id, int32_t x, int32_t y, uint32_t time, uint32_t flags);
  virtual void Clear();
  virtual bool SendEvent(CZanTouchEvent* event, CZanStroke* stroke);

protected:
  bool m_bInitialized = false;
  CZanCollectionList m_Strokes;
  CZanIteratorList m_Iterator;
  CZanTouchHelper* m_pListener = nullptr;
  uint32_t m_dwLastTouchTime = 0;
};
