/*
 * Reads a path's coordinates and ranges from a record, with 0 for missing keys, and draws random
 * end points from them.
 */
#include "presentation/deder/DederPath.h"

#include <cstdlib>

#include "foundation/info/ZanInfoRecord.h"
#include "foundation/util/ZanRandom.h"

// For value 100 and range 10, a random 25 gives 100 + 25 % 21 - 10 = 94; results run from 90 to
// 110.
int64_t DederRangeDraw(int32_t value, int32_t range) {
  const int64_t size = std::llabs(int64_t{range});
  return int64_t{value} + int64_t{ZanRand()} % (2 * size + 1) - size;
}

CDederPath::CDederPath(std::string name, const ZanInfoRecord& record) : m_sName(std::move(name)) {
  m_nStartX = record.GetInt("StartX", 0);
  m_nStartRangeX = record.GetInt("StartRangeX", 0);
  m_nStartY = record.GetInt("StartY", 0);
  m_nStartRangeY = record.GetInt("StartRangeY", 0);
  m_nEndX = record.GetInt("EndX", 0);
  m_nEndRangeX = record.GetInt("EndRangeX", 0);
  m_nEndY = record.GetInt("EndY", 0);
  m_nEndRangeY = record.GetInt("EndRangeY", 0);
}

// Takes four random numbers even where ranges are 0, so skipping one would shift later draws.
void CDederPath::Draw(float* startX, float* startY, float* endX, float* endY) const {
  *startX = static_cast<float>(DederRangeDraw(m_nStartX, m_nStartRangeX));
  *startY = static_cast<float>(DederRangeDraw(m_nStartY, m_nStartRangeY));
  *endX = static_cast<float>(DederRangeDraw(m_nEndX, m_nEndRangeX));
  *endY = static_cast<float>(DederRangeDraw(m_nEndY, m_nEndRangeY));
}
