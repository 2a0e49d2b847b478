/*
 * Reads one special order from an info record and turns its shape name into an id. Load reads the
 * required fields first and takes an id only once they hold, so a refused record uses up no
 * number.
 */
#include "gameplay/special/Special.h"

#include <cstdio>
#include <limits>

#include "foundation/info/ZanInfoRecord.h"
#include "foundation/string/ZanAsciiCase.h"
#include "gameplay/level/DestinationMgr.h"

namespace {

struct ShapeName {
  const char* pszKind;
  const char* pszShape;
  int32_t nId;
};

constexpr ShapeName kShapeNames[] = {
    {"ELECTRONICS", "BIGCORNER", 13}, {"TOOLS", "BIGMIDDLE", 14}, {"FOOD", "BIGZIG", 15},
    {"SPORTS", "BIGZAG", 16},         {"MEDICAL", "BOXTAB", 17},  {"CLOTHING", "BOXTABR", 18},
    {"FRAGILE", "CSHAPE", 19},
};

}  // namespace

int32_t GetSpecialShape(const char* name) {
  if (name == nullptr) {
    return 0;
  }
  for (const ShapeName& row : kShapeNames) {
    // Either column matches, so "food" and "BigZig" both give 15. No row may use id 0, which
    // stands for an unknown name.
    if (ZanAsciiEqualNoCase(name, row.pszKind) || ZanAsciiEqualNoCase(name, row.pszShape)) {
      return row.nId;
    }
  }
  return 0;
}

bool CSpecial::Load(const ZanInfoRecord& record, int32_t& idCounter) {
  m_sIntro = record.GetString("Intro", "");
  m_sThankYou = record.GetString("ThankYou", kDefaultThankYou);
  m_nShape = GetSpecialShape(record.GetString("Shape", nullptr));
  m_nDestination = CDestinationMgr::GetDestinationType(record.GetString("Dest", nullptr));
  if (m_sIntro.empty() || m_nShape == 0 || m_nDestination == 0 ||
      idCounter == std::numeric_limits<int32_t>::max()) {
    return false;
  }
  for (int32_t number = 1; number <= kMaxReminders; ++number) {
    char key[16];
    std::snprintf(key, sizeof(key), "Reminder%i", number);
    const char* text = record.GetString(key, nullptr);
    if (text == nullptr) {
      // Reminders must be numbered without gaps: with 1, 2 and 4 present, only the first two are
      // kept.
      break;
    }
    m_Reminders.emplace_back(text);
  }
  m_bTutorial = record.GetBool("Tutorial", false);
  // Counts up before use, so the first id from a zeroed counter is 1 and 0 stays free for "no
  // order".
  m_nId = ++idCounter;
  m_bAccepted = true;
  return true;
}

void CSpecial::Clear() {
  m_sIntro.clear();
  m_sThankYou.clear();
  m_Reminders.clear();
  m_nPickOrder = 0;
  m_nDestination = 0;
  m_nShape = 0;
  m_nSpare = 0;
  m_bTutorial = false;
}
