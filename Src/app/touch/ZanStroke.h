#pragma once

#include <cstdint>

#include "app/touch/ZanStrokePoint.h"
#include "foundation/collection/ZanCollectionArray.h"
#include "foundation/object/ZanObject.h"

// The path of one finger from its down to its up: the points in order of arrival. The serial
// tells strokes apart after the system has reused a contact id.
class CZanStroke : public CZanObject {
public:
  CZanStroke() = default;
  ~CZanStroke() override;

  // Stores the contact, takes the next serial and adds the first point.
  virtual bool Init(uint32_t id, int32_t x, int32_t y, bool primary, uint32_t time);
  virtual void Term();
  virtual bool IsActive() { return m_bActive; }
  virtual bool IsPrimary() { return m_bPrimary; }
  virtual void SetPrimary() { m_bPrimary = true; }
  virtual uint32_t GetId() { return m_dwId; }
  virtual bool HasId(uint32_t id) { return m_dwId == id; }
  virtual int32_t GetSerial() { return m_nSerial; }
  virtual int32_t GetPointCount() { return m_Points.GetCount(); }
  // Hands the point to the stroke (it becomes heap-owned); false for null.
  virtual bool AddPoint(CZanStrokePoint* point);
  // A new point, held by the stroke only; null when it could not be added.
  virtual CZanStrokePoint* AddPoint(int32_t x, int32_t y, uint32_t time, uint32_t flags);
  virtual CZanStrokePoint* GetPoint(int32_t index);
  virtual CZanStrokePoint* GetLastPoint();
  virtual bool IsLastPointAt(int32_t x, int32_t y);
  virtual void Reset();
  virtual void ClearPoints();

  uint32_t GetStartTime() const { return m_dwStartTime; }

  // The serial counter starts again at 1.
  static void ResetSerialsForTests();

private:
  bool m_bActive = false;
  bool m_bPrimary = false;
  uint32_t m_dwId = 0;
  int32_t m_nSerial = 0;
  uint32_t m_dwStartTime = 0;
  CZanCollectionArray m_Points;
};
