#pragma once

#include <cstdint>
#include <string>

// What the tablet shows of one page of the level's list.
struct TabletPage {
  enum : int32_t { kNormal = 0, kLevelAward = 1, kDestinationAward = 2 };
  int32_t nKind = kNormal;
  std::string sBody;
  std::string sSpecial;
  std::string sHeaderSet;
  int32_t nHeaderFrame = 0;
  std::string sShapesSet;
  int32_t nShapesFrame = 0;
};

// The tablet's page list: built for a level from the page information, then read page by page.
class CTabletPagesSeam {
 public:
  virtual ~CTabletPagesSeam() = default;
  virtual bool BuildLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                               int32_t reward) = 0;
  virtual int32_t GetCount() = 0;
  // False when there is no page i.
  virtual bool GetPage(int32_t i, TabletPage* out) = 0;
  // Releases the pages and the information and loads them again; false when that fails.
  virtual bool ReloadPages() = 0;
};

// The tips' arrow that points the player at a control.
class CTipArrowSeam {
 public:
  virtual ~CTipArrowSeam() = default;
  virtual bool ArrowExists() = 0;
  virtual void SpawnArrow(int32_t x, int32_t y, int32_t layer, int32_t direction,
                          int32_t conditionFlags, uint32_t life) = 0;
};

// Unbound: no pages and no arrow.
struct TabletSeams {
  CTabletPagesSeam* pPages = nullptr;
  CTipArrowSeam* pTips = nullptr;
};

extern TabletSeams g_TabletSeams;
