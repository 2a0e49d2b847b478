#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/object/ZanObject.h"

// A function of time that gives a point.
class CZanFuncBaseTXY : public CZanObject {};

// The double form is the one to implement; the others convert to it and back, writing the outs
// only where the double form did. Integer outs are truncated toward zero and saturate at their
// range (NaN gives 0).
class CZanFuncBaseTXYDouble : public CZanFuncBaseTXY {
public:
  virtual bool Evaluate(double time, double& x, double& y) = 0;
  virtual bool Evaluate(float time, float& x, float& y);
  virtual bool Evaluate(int32_t time, int32_t& x, int32_t& y);
  virtual bool Evaluate(int64_t time, int64_t& x, int64_t& y);
};

// A polyline of up to 100 time-stamped points, interpolated linearly, clamped at its ends or
// looping. A cursor remembers the point last used, so evaluating at rising times costs a step or
// two each.
class CZanFuncPointList : public CZanFuncBaseTXYDouble {
public:
  struct Point {
    double t;
    double x;
    double y;
  };

  static constexpr int32_t kCapacity = 100;
  // Bytes of the save record before its points, and per point.
  static constexpr size_t kStateHeaderSize = 48;
  static constexpr size_t kStatePointSize = 24;

  CZanFuncPointList() = default;
  CZanFuncPointList(const CZanFuncPointList&) = delete;
  CZanFuncPointList& operator=(const CZanFuncPointList&) = delete;
  ~CZanFuncPointList() override = default;

  // Drops any points; evaluation counts from startTime, added times have timeBase subtracted.
  // False when memory runs out.
  bool Init(double startTime, double timeBase, bool loop);
  // Inserts (t - time base, x, y) in time order. False when not initialised, full, when a point
  // has that time already, or when the time is not finite.
  bool AddPoint(double t, double x, double y);
  // Appends (x, y) at the time the straight line from the last point takes at that speed. False
  // when not initialised, full, empty, for a speed not above 0, a distance of 0, or a time that
  // would not come after the last point's.
  bool AddPointBySpeed(double speed, double x, double y);

  using CZanFuncBaseTXYDouble::Evaluate;
  // False when not initialised, empty, or for a time that is not finite. A clamped curve gives
  // its last point past its end and sets the done flag; a looping one starts over.
  bool Evaluate(double time, double& x, double& y) override;

  // Bytes SaveState writes: the header and the points.
  size_t GetStateSize() const;
  // Writes the record; returns its end, or null for a null record or one too small.
  uint8_t* SaveState(uint8_t* record, size_t size) const;
  // Restores every field from a record of size bytes; returns its end, or null, changing
  // nothing, for a damaged or short record or when memory runs out.
  const uint8_t* LoadState(const uint8_t* record, size_t size);

  bool IsValid() const { return m_bValid; }
  bool IsLooping() const { return m_bLoop; }
  bool IsDone() const { return m_bDone; }
  double GetLoopOffset() const { return m_dLoopOffset; }
  int32_t GetCount() const { return m_nCount; }
  int32_t GetCursor() const { return m_nCursor; }
  // The point at index, which must be below GetCount().
  const Point& GetPoint(int32_t index) const { return m_pPoints[index]; }

private:
  // Brings c back into the loop's span by whole loops; false when that cannot be done.
  bool Unloop(double time, double& c);
  void MoveCursor(double c);
  void Interpolate(double c, double& x, double& y) const;

  bool m_bValid = false;
  double m_dStartTime = 0.0;
  double m_dTimeBase = 0.0;
  bool m_bLoop = false;
  bool m_bDone = false;
  double m_dLoopOffset = 0.0;
  int32_t m_nCapacity = 0;
  int32_t m_nCount = 0;
  std::unique_ptr<Point[]> m_pPoints;
  int32_t m_nCursor = 0;
};
