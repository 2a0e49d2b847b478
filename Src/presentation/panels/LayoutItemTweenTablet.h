#pragma once

#include <array>
#include <string>

#include "presentation/layout/LayoutItemBase.h"
#include "presentation/panels/TabletSeams.h"

class CImage;
class CTabletPage;

// Item 13: the tablet between Delivery levels. It shows the coming level's pages one at a time
// with arrow buttons and page dots; the level-award page counts the three ratings out as tokens
// and the destination-award page pays the destination bonus, each then wiping over to the next
// page. On the first level it brings the start button on after the last page.
class CLayoutItemTweenTablet : public CLayoutItemBase {
 public:
  static constexpr const char* kScreen = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_SCREEN";
  static constexpr uint32_t kWipeMs = 1200;
  enum : size_t { kScreenSprite = 0, kOldPage = 1, kScanLine = 2, kWipeBar = 3, kFollowers = 4 };
  enum : size_t { kAwards = 4 };

  ~CLayoutItemTweenTablet() override;
  bool Create(int32_t id, const CZanInfo& info, const char* name) override;
  void Term() override;
  void Reset() override;
  void Update() override;
  void SetupSprite(CSprite* sprite) override;

  bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                      int32_t reward);
  bool ShowPage(const CTabletPage* page, int32_t index);
  bool NextPage();
  bool PrevPage();
  void StopNextFlash();
  void GrantAwards(bool sound);
  void ReloadPages();

  int32_t GetPageIndex() const { return m_nPageIndex; }
  int32_t GetAwardState() const { return m_nAwardState; }
  int32_t GetDestinationState() const { return m_nDestState; }
  bool IsAwardDone(size_t award) const { return award < kAwards && m_abAwardDone[award]; }
  // The tips' view: an award page still paying out, and how long this page has been shown.
  bool IsAwardShowing() const {
    return (m_bAwardPage && m_nAwardState != 8) || (m_bDestPage && m_nDestState != 6);
  }
  uint32_t GetPageTime() const { return m_nPageTime; }
  CSprite* GetFollower(size_t which) const;
  // The wipe bar's offset at now: -289 at the start to 331 at the end.
  static int32_t WipeOffset(uint32_t start, uint32_t end, uint32_t now);
  // The text cut into a buffer of that many bytes, ending between characters.
  static std::string CutText(const std::string& text, size_t bufferBytes);

 private:
  // Whether the list has a page there, which then becomes the current one; a page whose
  // picture fails to draw still counts as turned to.
  bool ShowPageAt(int32_t index);
  bool DrawPage();
  bool DrawNormalPage(CImage* canvas);
  bool DrawAwardPage(CImage* canvas);
  bool DrawDestinationPage(CImage* canvas);
  void DrawDots(CImage* canvas) const;
  void RunAwards();
  void RunDestination();
  void StartWipe();
  // True once the wipe has ended.
  bool WipeStep(int32_t finalState);
  void Award(size_t award, int32_t amount);
  void UpdateButtons();
  void SkipByClick();
  void ScrollScanLine();
  void BringStartOn();
  int32_t AwardAmount(size_t award) const;

  std::array<uint32_t, kFollowers> m_Followers{};
  std::string m_sBody;
  std::string m_sSpecial;
  std::string m_sHeaderSet;
  int32_t m_nHeaderFrame = 0;
  std::string m_sShapesSet;
  int32_t m_nShapesFrame = 0;
  int32_t m_nPageIndex = 0;
  int32_t m_nPageCount = 0;
  bool m_bRedraw = false;
  bool m_bAwardPage = false;
  bool m_bDestPage = false;
  int32_t m_nAwardState = 0;
  uint32_t m_nAwardTimer = 0;
  int32_t m_nDestState = 0;
  uint32_t m_nDestTimer = 0;
  std::array<bool, kAwards> m_abAwardDone{};
  uint32_t m_nWipeStart = 0;
  uint32_t m_nWipeEnd = 0;
  uint32_t m_nScanTimer = 0;
  uint32_t m_nPageTime = 0;
  bool m_bStartShown = false;
};
