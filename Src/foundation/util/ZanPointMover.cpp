/*
 * Moves a point in a straight line toward its target and converts its state to and from a fixed
 * 40-byte record. Update measures time from m_nLastUpdate, so that field must hold a reading of
 * the same clock before the first step. Save and Load share one set of offsets; changing an offset
 * makes existing records unreadable. The arrival distance pointer is not in the record, and Load
 * leaves it as it was.
 */
#include "foundation/util/ZanPointMover.h"

#include <bit>
#include <cmath>

#include "foundation/util/ZanByteOrder.h"

namespace {

// Record layout: offsets of the little-endian fields; the bytes at 0, 21, 22 and 31 are 0.
constexpr size_t kSpeedAt = 1;
constexpr size_t kLastUpdateAt = 5;
constexpr size_t kOwnerValue1At = 9;
constexpr size_t kOwnerValue2At = 13;
constexpr size_t kOwnerValue3At = 17;
constexpr size_t kXAt = 23;
constexpr size_t kYAt = 27;
constexpr size_t kTargetXAt = 32;
constexpr size_t kTargetYAt = 36;

void PutFloat(uint8_t* at, float value) { ZanStoreLe32(at, std::bit_cast<uint32_t>(value)); }
float GetFloat(const uint8_t* at) { return std::bit_cast<float>(ZanLoadLe32(at)); }
void PutInt(uint8_t* at, int32_t value) { ZanStoreLe32(at, static_cast<uint32_t>(value)); }
int32_t GetInt(const uint8_t* at) { return static_cast<int32_t>(ZanLoadLe32(at)); }

}  // namespace

bool ZanPointMover::Update(uint32_t now) {
  const float dx = m_fTargetX - m_fX;
  const float dy = m_fTargetY - m_fY;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float arrival = m_pArrivalDistance != nullptr ? *m_pArrivalDistance : 0.0f;
  // A point on its target has arrived; moving it would divide by a zero distance.
  if (arrival > distance || distance == 0.0f) {
    // Keeps the clock current while at rest, so a target set later does not get one step covering
    // the whole idle time.
    m_nLastUpdate = now;
    return true;
  }
  // The unsigned difference survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32. The signed
  // cast turns a reading of 90 after 100 into -10.
  const auto elapsed = static_cast<float>(static_cast<int32_t>(now - m_nLastUpdate));
  m_nLastUpdate = now;
  const float step = m_fSpeed * elapsed;
  // A step equal to the distance is not caught here: it takes the move below and returns false,
  // leaving arrival to a later call.
  if (step > distance) {
    m_fX = m_fTargetX;
    m_fY = m_fTargetY;
    return true;
  }
  // Scales the offset by step / distance: with dx 3, dy 4 (distance 5) and step 1, the point moves
  // 0.6 and 0.8.
  m_fX += dx * step / distance;
  m_fY += dy * step / distance;
  return false;
}

uint8_t* ZanPointMover::Save(uint8_t* record, size_t capacity) const {
  if (record == nullptr || capacity < kSaveSize) {
    return nullptr;
  }
  for (size_t i = 0; i < kSaveSize; ++i) {
    record[i] = 0;
  }
  PutFloat(record + kSpeedAt, m_fSpeed);
  ZanStoreLe32(record + kLastUpdateAt, m_nLastUpdate);
  PutInt(record + kOwnerValue1At, m_nOwnerValue1);
  PutInt(record + kOwnerValue2At, m_nOwnerValue2);
  PutInt(record + kOwnerValue3At, m_nOwnerValue3);
  PutFloat(record + kXAt, m_fX);
  PutFloat(record + kYAt, m_fY);
  PutFloat(record + kTargetXAt, m_fTargetX);
  PutFloat(record + kTargetYAt, m_fTargetY);
  return record + kSaveSize;
}

const uint8_t* ZanPointMover::Load(const uint8_t* record, size_t size) {
  if (record == nullptr || size < kSaveSize) {
    return nullptr;
  }
  m_fSpeed = GetFloat(record + kSpeedAt);
  m_nLastUpdate = ZanLoadLe32(record + kLastUpdateAt);
  m_nOwnerValue1 = GetInt(record + kOwnerValue1At);
  m_nOwnerValue2 = GetInt(record + kOwnerValue2At);
  m_nOwnerValue3 = GetInt(record + kOwnerValue3At);
  m_fX = GetFloat(record + kXAt);
  m_fY = GetFloat(record + kYAt);
  m_fTargetX = GetFloat(record + kTargetXAt);
  m_fTargetY = GetFloat(record + kTargetYAt);
  m_bArrived = false;
  return record + kSaveSize;
}
