/*
 * Turns a time into an x, y position by linear interpolation between points kept in strictly
 * rising time. Init or LoadState supplies the buffer, AddPoint inserts in order and
 * AddPointBySpeed appends. Evaluate converts the caller's time to list time, has Unloop fold a
 * time past the last point back into the list when looping, then MoveCursor finds the segment and
 * Interpolate reads it. The cursor, loop offset and done flag carry over between calls, so they
 * are saved and loaded along with the points.
 */
#include "foundation/util/ZanFuncPointList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

#include "foundation/util/ZanByteOrder.h"
#include "foundation/util/ZanTruncate.h"

namespace {

template <typename Int>
bool EvaluateAsInt(CZanFuncBaseTXYDouble& func, double time, Int& x, Int& y) {
  // x and y go in as well as out, so if Evaluate fails without touching them the caller gets its
  // values back, for int64_t exactly only up to 2^53.
  double dx = static_cast<double>(x);
  double dy = static_cast<double>(y);
  const bool ok = func.Evaluate(time, dx, dy);
  x = ZanTruncateToInt<Int>(dx);
  y = ZanTruncateToInt<Int>(dy);
  return ok;
}

// The save record is little-endian whatever the host.
void PutWord(uint8_t*& out, uint32_t value) {
  ZanStoreLe32(out, value);
  out += 4;
}

void PutDouble(uint8_t*& out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  PutWord(out, static_cast<uint32_t>(bits));
  PutWord(out, static_cast<uint32_t>(bits >> 32));
}

uint32_t GetWord(const uint8_t*& in) {
  const uint32_t value = ZanLoadLe32(in);
  in += 4;
  return value;
}

double GetDouble(const uint8_t*& in) {
  // Two statements fix the reading order, low word first as PutDouble writes it; inside one
  // expression the calls could run in either order.
  const uint64_t low = GetWord(in);
  const uint64_t high = GetWord(in);
  return std::bit_cast<double>(low | (high << 32));
}

bool GetFlag(const uint8_t*& in, bool& flag) {
  const uint32_t word = GetWord(in);
  flag = word != 0;
  // Any word but 0 or 1 marks the record as damaged; the position has moved on all the same.
  return word <= 1;
}

}  // namespace

bool CZanFuncBaseTXYDouble::Evaluate(float time, float& x, float& y) {
  double dx = x;
  double dy = y;
  const bool ok = Evaluate(static_cast<double>(time), dx, dy);
  x = static_cast<float>(dx);
  y = static_cast<float>(dy);
  return ok;
}

bool CZanFuncBaseTXYDouble::Evaluate(int32_t time, int32_t& x, int32_t& y) {
  return EvaluateAsInt(*this, static_cast<double>(time), x, y);
}

bool CZanFuncBaseTXYDouble::Evaluate(int64_t time, int64_t& x, int64_t& y) {
  return EvaluateAsInt(*this, static_cast<double>(time), x, y);
}

bool CZanFuncPointList::Init(double startTime, double timeBase, bool loop) {
  // Drops earlier points. If the allocation fails the list stays invalid with capacity 0, and
  // adding and evaluating both refuse.
  m_pPoints.reset(new (std::nothrow) Point[kCapacity]);
  m_bValid = m_pPoints != nullptr;
  m_dStartTime = startTime;
  m_dTimeBase = timeBase;
  m_bLoop = loop;
  m_bDone = false;
  m_dLoopOffset = 0.0;
  m_nCapacity = m_bValid ? kCapacity : 0;
  m_nCount = 0;
  m_nCursor = 0;
  return m_bValid;
}

bool CZanFuncPointList::AddPoint(double t, double x, double y) {
  // Points are stored relative to the time base but played from the start time: with base 100 and
  // start 500, a point at t = 130 is stored as 30 and reached at time 530.
  const double stored = t - m_dTimeBase;
  if (!m_bValid || m_nCount >= m_nCapacity || !std::isfinite(stored)) {
    return false;
  }
  Point* begin = m_pPoints.get();
  Point* end = begin + m_nCount;
  Point* at = std::lower_bound(begin, end, stored,
                               [](const Point& point, double value) { return point.t < value; });
  // Equal times are refused because Interpolate divides by the gap between neighbours.
  if (at != end && at->t == stored) {
    return false;
  }
  // Opens a gap at the insertion point: adding 5 to the times 0, 10, 20 moves 10 and 20 up one
  // place. The cursor may stay as it is, since MoveCursor finds its way from any index.
  std::move_backward(at, end, end + 1);
  *at = Point{stored, x, y};
  ++m_nCount;
  return true;
}

bool CZanFuncPointList::AddPointBySpeed(double speed, double x, double y) {
  // Needs an earlier point to measure from. Written as !(speed > 0.0) so that NaN is refused too.
  if (!m_bValid || m_nCount == 0 || m_nCount >= m_nCapacity || !(speed > 0.0)) {
    return false;
  }
  const Point& last = m_pPoints[m_nCount - 1];
  const double dx = x - last.x;
  const double dy = y - last.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (distance == 0.0) {
    return false;
  }
  // A step too small to change the time would give two points of one time.
  const double t = last.t + distance / speed;
  if (!std::isfinite(t) || !(t > last.t)) {
    return false;
  }
  m_pPoints[m_nCount++] = Point{t, x, y};
  return true;
}

bool CZanFuncPointList::Evaluate(double time, double& x, double& y) {
  if (!m_bValid || m_nCount == 0 || !std::isfinite(time)) {
    return false;
  }
  double c = time - (m_dStartTime + m_dLoopOffset);
  const Point& last = m_pPoints[m_nCount - 1];
  if (c > last.t) {
    // Without looping the last position is held. A time exactly on the last point does not yet set
    // the done flag, and Evaluate does not clear it again.
    if (!m_bLoop) {
      m_nCursor = m_nCount - 1;
      m_bDone = true;
      x = last.x;
      y = last.y;
      return true;
    }
    if (!Unloop(time, c)) {
      return false;
    }
  }
  MoveCursor(c);
  Interpolate(c, x, y);
  return true;
}

bool CZanFuncPointList::Unloop(double time, double& c) {
  const double first = m_pPoints[0].t;
  const double last = m_pPoints[m_nCount - 1].t;
  m_nCursor = 0;
  // A single point has a period of 0, which the division below could not take.
  if (m_nCount == 1) {
    c = first;
    return true;
  }
  // All the loops passed at once: one at a time would take as long as the time is far.
  const double period = last - first;
  // For points from 0 to 10 and c = 25, ceil(15 / 10) = 2 loops are skipped: the offset grows by
  // 20 and c becomes 5.
  const double offset = m_dLoopOffset + std::ceil((c - last) / period) * period;
  if (!std::isfinite(offset)) {
    return false;
  }
  m_dLoopOffset = offset;
  // Rounding can leave the result slightly outside the list, hence the clamp.
  c = std::clamp(time - (m_dStartTime + m_dLoopOffset), first, last);
  return true;
}

// Settles on the first point at or after c, or on the one following an exact hit. Starting from
// the previous cursor keeps steadily advancing times cheap. The clamp needs at least one point,
// which Evaluate has checked.
void CZanFuncPointList::MoveCursor(double c) {
  m_nCursor = std::clamp(m_nCursor, 0, m_nCount - 1);
  while (m_nCursor < m_nCount - 1 && m_pPoints[m_nCursor].t < c) {
    ++m_nCursor;
  }
  while (m_nCursor > 0 && c < m_pPoints[m_nCursor - 1].t) {
    --m_nCursor;
  }
}

void CZanFuncPointList::Interpolate(double c, double& x, double& y) const {
  const Point& q = m_pPoints[m_nCursor];
  // Cursor 0 means c is at or before the first point, whose position is held; there is no earlier
  // neighbour to blend with.
  if (m_nCursor == 0 || q.t == c) {
    x = q.x;
    y = q.y;
    return;
  }
  const Point& p = m_pPoints[m_nCursor - 1];
  // Strictly rising times keep the divisor above zero. Between times 10 and 20, c = 15 gives f =
  // 0.5, the midpoint.
  const double f = (c - p.t) / (q.t - p.t);
  x = p.x + f * (q.x - p.x);
  y = p.y + f * (q.y - p.y);
}

size_t CZanFuncPointList::GetStateSize() const {
  return kStateHeaderSize + kStatePointSize * static_cast<size_t>(m_nCount);
}

uint8_t* CZanFuncPointList::SaveState(uint8_t* record, size_t size) const {
  if (record == nullptr || size < GetStateSize()) {
    return nullptr;
  }
  uint8_t* out = record;
  // LoadState reads the same fields in the same order. Six words and three doubles make 48 bytes,
  // followed by 24 for each point, and the size constants have to match.
  PutWord(out, m_bValid ? 1 : 0);
  PutDouble(out, m_dStartTime);
  PutDouble(out, m_dTimeBase);
  PutWord(out, m_bLoop ? 1 : 0);
  PutWord(out, m_bDone ? 1 : 0);
  PutDouble(out, m_dLoopOffset);
  PutWord(out, static_cast<uint32_t>(m_nCapacity));
  PutWord(out, static_cast<uint32_t>(m_nCount));
  PutWord(out, static_cast<uint32_t>(m_nCursor));
  for (int32_t i = 0; i < m_nCount; ++i) {
    PutDouble(out, m_pPoints[i].t);
    PutDouble(out, m_pPoints[i].x);
    PutDouble(out, m_pPoints[i].y);
  }
  // The position after the record, so that the caller can continue writing there.
  return out;
}

const uint8_t* CZanFuncPointList::LoadState(const uint8_t* record, size_t size) {
  if (record == nullptr || size < kStateHeaderSize) {
    return nullptr;
  }
  const uint8_t* in = record;
  bool valid = false;
  bool loop = false;
  bool done = false;
  bool flagsOk = GetFlag(in, valid);
  const double startTime = GetDouble(in);
  const double timeBase = GetDouble(in);
  // GetFlag stands left of && so that it runs even after a bad flag; skipping it would shift every
  // later field.
  flagsOk = GetFlag(in, loop) && flagsOk;
  flagsOk = GetFlag(in, done) && flagsOk;
  const double loopOffset = GetDouble(in);
  const uint32_t capacity = GetWord(in);
  const uint32_t count = GetWord(in);
  const uint32_t cursor = GetWord(in);
  // A list without its buffer holds no points; one with it holds at most its capacity, and its
  // cursor names one of them.
  const bool shapeOk = capacity <= static_cast<uint32_t>(kCapacity) && count <= capacity &&
                       (count == 0 ? cursor == 0 : cursor < count) &&
                       (valid ? capacity > 0 : count == 0);
  // The size check comes after count is bounded by the capacity, and the subtraction cannot wrap
  // because the header size was checked at the top.
  if (!flagsOk || !shapeOk || !std::isfinite(startTime) || !std::isfinite(timeBase) ||
      !std::isfinite(loopOffset) || size - kStateHeaderSize < kStatePointSize * count) {
    return nullptr;
  }
  std::unique_ptr<Point[]> points;
  if (valid) {
    // Sized by the saved capacity, which becomes m_nCapacity, the limit AddPoint relies on.
    points.reset(new (std::nothrow) Point[capacity]);
    if (points == nullptr) {
      return nullptr;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    Point& point = points[i];
    point.t = GetDouble(in);
    point.x = GetDouble(in);
    point.y = GetDouble(in);
    const bool ordered = i == 0 || points[i - 1].t < point.t;
    if (!ordered || !std::isfinite(point.t) || !std::isfinite(point.x) ||
        !std::isfinite(point.y)) {
      return nullptr;
    }
  }
  // Members change only from here on, when nothing can fail any more, so a refused record leaves
  // the list as it was.
  m_bValid = valid;
  m_dStartTime = startTime;
  m_dTimeBase = timeBase;
  m_bLoop = loop;
  m_bDone = done;
  m_dLoopOffset = loopOffset;
  m_nCapacity = static_cast<int32_t>(capacity);
  m_nCount = static_cast<int32_t>(count);
  m_nCursor = static_cast<int32_t>(cursor);
  m_pPoints = std::move(points);
  return in;
}
