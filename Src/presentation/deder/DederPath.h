#pragma once

#include <cstdint>
#include <string>

class ZanInfoRecord;

// One named flight path of a set: start and end points, each coordinate with a random range.
class CDederPath {
public:
  CDederPath(std::string name, const ZanInfoRecord& record);

  // Each coordinate drawn as value + rand() % (2 x range + 1) - range, in this order.
  void Draw(float* startX, float* startY, float* endX, float* endY) const;
  const std::string& GetName() const { return m_sName; }

  std::string m_sName;
  int32_t m_nStartX = 0;
  int32_t m_nStartRangeX = 0;
  int32_t m_nStartY = 0;
  int32_t m_nStartRangeY = 0;
  int32_t m_nEndX = 0;
  int32_t m_nEndRangeX = 0;
  int32_t m_nEndY = 0;
  int32_t m_nEndRangeY = 0;
};

// value + rand() % (2 x range + 1) - range worked in 64 bits, so no range overflows; a negative
// range counts as its size.
int64_t DederRangeDraw(int32_t value, int32_t range);
