/*
 * Feeds a value from a derived class into a number display that follows the item.
 * CreateWithDisplay makes the display and then the item, Update hands the value and the display's
 * position to ShowNumberAt, and Term drops the display before the base. The 32-bit and 64-bit
 * classes differ only in the getter and the kind of display they create.
 */
#include "presentation/hud/LayoutItemNum.h"

#include <algorithm>
#include <limits>

#include "presentation/layout/LayoutPlacement.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteNum64.h"

void ShowNumberAt(uint32_t serial, int64_t value, int32_t x, int32_t y) {
  // The kind of display behind the serial decides: a 32-bit one takes the value held to its range,
  // so 3,000,000,000 becomes 2,147,483,647. A serial of neither kind changes nothing.
  if (auto* number = FindNumberDisplay<CSpriteNum>(serial)) {
    number->m_nValue = static_cast<int32_t>(std::clamp<int64_t>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    PlaceNumberDisplay(number, x, y);
  } else if (auto* number64 = FindNumberDisplay<CSpriteNum64>(serial)) {
    number64->m_nValue = value;
    PlaceNumberDisplay(number64, x, y);
  }
}

CLayoutItemNum::~CLayoutItemNum() {
  // The display is made before the item, so after a failed base Create it can exist while
  // IsCreated is false.
  if (IsCreated() || m_nNumber != 0) {
    CLayoutItemNum::Term();
  }
}

bool CLayoutItemNum::CreateWithDisplay(int32_t id, const CZanInfo& info, const char* name,
                                       const NumberDisplaySpec& spec, int32_t offsetX,
                                       int32_t offsetY) {
  m_nNumberX = offsetX;
  m_nNumberY = offsetY;
  m_nNumber = CreateNumberDisplay(spec);
  return m_nNumber != 0 && CLayoutItemBase::Create(id, info, name);
}

void CLayoutItemNum::Term() {
  DropNumberDisplay(&m_nNumber);
  CLayoutItemBase::Term();
}

void CLayoutItemNum::Reset() {
  CLayoutItemBase::Reset();
  m_nNumber = 0;
  m_nNumberX = m_nNumberY = 0;
}

void CLayoutItemNum::Update() {
  TravelTick();
  if (m_nNumber != 0) {
    ShowNumberAt(m_nNumber, GetValue(), ClampedSum(m_nX, m_nNumberX), ClampedSum(m_nY, m_nNumberY));
  }
}

CLayoutItemNum64::~CLayoutItemNum64() {
  if (IsCreated() || m_nNumber != 0) {
    CLayoutItemNum64::Term();
  }
}

bool CLayoutItemNum64::CreateWithDisplay(int32_t id, const CZanInfo& info, const char* name,
                                         const NumberDisplaySpec& spec, int32_t offsetX,
                                         int32_t offsetY) {
  m_nNumberX = offsetX;
  m_nNumberY = offsetY;
  m_nNumber = CreateNumberDisplay64(spec);
  return m_nNumber != 0 && CLayoutItemBase::Create(id, info, name);
}

void CLayoutItemNum64::Term() {
  DropNumberDisplay(&m_nNumber);
  CLayoutItemBase::Term();
}

void CLayoutItemNum64::Reset() {
  CLayoutItemBase::Reset();
  m_nNumber = 0;
  m_nNumberX = m_nNumberY = 0;
}

void CLayoutItemNum64::Update() {
  TravelTick();
  if (m_nNumber != 0) {
    // The value keeps all 64 bits on this path, as CreateWithDisplay made a 64-bit display.
    ShowNumberAt(m_nNumber, GetValue64(), ClampedSum(m_nX, m_nNumberX),
                 ClampedSum(m_nY, m_nNumberY));
  }
}
