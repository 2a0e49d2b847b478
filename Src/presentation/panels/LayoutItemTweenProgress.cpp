/*
 * Paints the road strip into frame 1 of its image set, the frame the item's sprite is set to.
 * Refresh picks the leg through ShownDestination, paints the destination pictures, lets PlaceShip
 * turn the level into an x position and writes the numbers last. The second and third unlock
 * numbers depend on their pictures having been painted, so a missing destination leaves both out.
 */
#include "presentation/panels/LayoutItemTweenProgress.h"

#include <cstdio>
#include <string>

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "presentation/util/ShellImages.h"

namespace {

constexpr int32_t kLastDestination = 7;
constexpr int32_t kPictureY = 49;
constexpr int32_t kNumberY = 24;
constexpr int32_t kFirstX = 153;
constexpr int32_t kSecondX = 400;
constexpr int32_t kThirdX = 548;

CImageSet* FindSet(const char* name) { return KelFindByName(name, g_ZanKel.m_pImageMgr); }

CImage* FirstFrame(const char* name) {
  CImageSet* set = FindSet(name);
  return set != nullptr ? set->GetImage(set->m_nMinIndex) : nullptr;
}

// The destination's picture at x; false when there is none. A type outside the destinations
// has no name to look a picture up by.
bool PaintDestination(CImage* canvas, int32_t type, int32_t x) {
  if (type < 1 || type > kLastDestination) {
    return false;
  }
  char name[96];
  std::snprintf(name, sizeof(name), "GAME_LAYOUT_ITEMS_TWEEN_PROGRESS_DESTINATIONS_%s",
                CDestinationMgr::GetDestinationName(type));
  CImage* picture = FirstFrame(name);
  return picture != nullptr && canvas->BlitFrom(picture, x, kPictureY);
}

// A digit outside the set's range has no picture and is skipped.
CImage* DigitImage(CImageSet* digits, char c) {
  return c >= '0' && c <= '9' && c - '0' >= digits->m_nMinIndex && c - '0' <= digits->m_nMaxIndex
             ? digits->GetImage(c - '0')
             : nullptr;
}

}  // namespace

void CLayoutItemTweenProgress::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName(kStrip, 1);
}

int32_t CLayoutItemTweenProgress::ShownDestination(int32_t level) {
  const int32_t n = CDestinationMgr::CountUnlocked(level);
  // On the very level that unlocks destination n the previous leg is kept, so the ship is seen
  // arriving at the second picture; the next level moves on to the new leg. The n > 1 test keeps
  // the result from dropping to 0.
  return n > 1 && level == CDestinationMgr::GetUnlockLevel(n) ? n - 1 : n;
}

CLayoutItemTweenProgress::ShipPlace CLayoutItemTweenProgress::PlaceShip(int32_t level, int32_t n,
                                                                        int32_t un, int32_t un1,
                                                                        int32_t e) {
  const int64_t first = int64_t{un} + 1;
  const int64_t last = int64_t{un1} - 1;
  ShipPlace place{190, true};
  if (level <= first) {
    place.x = 190;
  } else if (level >= last) {
    place.x = e;
  } else {
    // Reached with first < level < last, so the divisor is at least 2. With un 5, un1 10 and e 360
    // the ends are 6 and 9, and level 7 gives 190 + 1 * 170 / 3 = 246.
    place.x = static_cast<int32_t>(190 + (level - first) * (e - 190) / (last - first));
  }
  // On an unlock level the ship stands at that destination's picture, whose number is the same, so
  // its own is left off. Past the last destination un1 belongs to no picture, and the n test keeps
  // the ship at the road's end.
  if (level == un) {
    place = {kFirstX, false};
  } else if (level == un1 && n < kLastDestination) {
    place = {kSecondX, false};
  }
  if (level == 2) {
    place.x = 230;
  } else if (level == 3) {
    place.x = e - 40;
  }
  return place;
}

void CLayoutItemTweenProgress::DrawProgressNumber(CImage* canvas, int32_t value, int32_t x) {
  CImageSet* digits = FindSet("GAME_NUMBERS_PROGRESS");
  if (digits == nullptr) {
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  int64_t width = 0;
  CImage* first = nullptr;
  for (const char* c = text; *c != '\0'; ++c) {
    CImage* digit = DigitImage(digits, *c);
    if (digit != nullptr) {
      width += digit->m_nWidth + 1;
      first = first != nullptr ? first : digit;
    }
  }
  // Starts half the total width left of x, then moves right by the first digit's hot spot. Two
  // digits 12 wide with hot spot 6 at x 153 give width 26 and a pen of 153 - 13 + 7 = 147, then
  // 160.
  int64_t pen = x - width / 2 + (first != nullptr ? first->m_nHotSpotX + 1 : 0);
  for (const char* c = text; *c != '\0'; ++c) {
    CImage* digit = DigitImage(digits, *c);
    if (digit != nullptr) {
      canvas->BlitFrom(digit, static_cast<int32_t>(pen), kNumberY);
      pen += digit->m_nWidth + 1;
    }
  }
}

bool CLayoutItemTweenProgress::Refresh() {
  CImage* canvas = ResetImageFrame(kStrip, 1);
  if (canvas == nullptr) {
    return false;
  }
  const int32_t level = g_CurrentLevel;
  const int32_t n = ShownDestination(level);
  PaintDestination(canvas, n, kFirstX);
  const bool second = PaintDestination(canvas, n + 1, kSecondX);
  bool third = PaintDestination(canvas, n + 2, kThirdX);
  const int32_t un = CDestinationMgr::GetUnlockLevel(n);
  int32_t un1 = CDestinationMgr::GetUnlockLevel(n + 1);
  const int32_t un2 = CDestinationMgr::GetUnlockLevel(n + 2);
  int32_t e = 360;
  // A zero unlock level means no next destination, so the leg is measured up to level 200 and the
  // road's end moves from 360 to 563.
  if (un1 == 0) {
    un1 = 200;
    third = false;
    e = 563;
  }
  const ShipPlace ship = PlaceShip(level, n, un, un1, e);
  if (CImage* picture = FirstFrame("GAME_LAYOUT_ITEMS_TWEEN_PROGRESS_SHIP")) {
    canvas->BlitFrom(picture, ship.x, kPictureY);
  }
  DrawProgressNumber(canvas, un, kFirstX);
  if (second) {
    DrawProgressNumber(canvas, un1, kSecondX);
  }
  if (third) {
    DrawProgressNumber(canvas, un2, kThirdX);
  }
  if (ship.numbered) {
    DrawProgressNumber(canvas, level, ship.x);
  }
  return true;
}
