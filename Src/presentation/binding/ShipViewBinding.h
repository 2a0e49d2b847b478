#pragma once

#include <cstdint>

#include "gameplay/links/GameplayLinks.h"

class CSpriteTimeNum;

// What gameplay asks of the presentation: the shared tweens, the number sprites, the ship
// timer's clock, the monitors, the play-screen layout, the shop, the tablet, the tips and the eye
// deder; and the between-level panels the play state drives. The game manager binds it once the
// game's logics are registered.
class CShipViewBinding : public CTweenLink,
                         public CNumberLink,
                         public CMonitorLink,
                         public CLayoutLink,
                         public CShopLink,
                         public CTabletLink,
                         public CTipLink,
                         public CDederLink {
 public:
  // The cargo numbers' carrier logic belongs to the pieces, which are not part of this build:
  // none is made.
  bool ShowCargoNumber(const char* imageSet, int32_t amount, int32_t x, int32_t y,
                       uint32_t startTime, bool bonus) override {
    return false;
  }
  void PostLaunchCountdown() override;
  void CreateShipTimerDisplay(int32_t x, int32_t y) override;
  void RefreshShipTimerDisplay() override;
  void RemoveShipTimerDisplay() override;
  bool TweenUpdate(CDynamic* sprite) override;
  bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState,
                        int32_t transparency) override;
  bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                         int32_t transparency) override;
  void SetDigitAlpha(CDynamic* number, int32_t transparency) override;
  void Refresh(CDynamic* number) override;
  void ToggleLayoutItem(int32_t id) override;
  void ShowLayoutItem(int32_t id) override;
  void HideLayoutItem(int32_t id) override;
  void SetLayoutDarken(bool on) override;
  void RedrawRows() override;
  // The shop's purchase pulse of a row (0-based); false when the row does not take it.
  bool Bump(int32_t row) override;
  bool ShowLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                      int32_t reward) override;
  bool NextPage() override;
  bool PrevPage() override;
  void StopNextFlash() override;
  void GrantAwards(bool sound) override;
  void ReloadPages() override;
  bool PostSpecialReminder(const CSpecial* special) override;
  bool PostSpecialThankYou(const CSpecial* special) override;
  // A layout item's current position; false without the item.
  bool FindItemPos(int32_t id, int32_t* x, int32_t* y) override;
  bool PostPowerupProfit() override;
  bool TweenStartMove(CDynamic* sprite, uint32_t durationMs, uint32_t startTime, int32_t x0,
                      int32_t y0, int32_t x1, int32_t y1, int32_t nextState) override;
  bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                  float endScale, float spinRate) override;
  void SetNumberFlags(CDynamic* number, uint32_t set, uint32_t clear) override;
  // A layout item's state; -1 without the item.
  int32_t GetLayoutItemState(int32_t itemId) override;
  void PostBonus(int32_t kind, int32_t colour, int32_t amount) override;
  bool TweenStartPopIn(CDynamic* sprite) override;
  bool TweenStartPopOut(CDynamic* sprite) override;
  // The tip dialog's arrows and closing the open tip, by the tip manager.
  int32_t SpawnDialogArrows(CDynamic* dialogSprite) override;
  void CloseTip() override;
  // The eye deder.
  void LoadLogoDeder() override;
  void DederUpdate() override;
  void DederClear() override;
  // A hint arrow by the tip manager; its life counts in whole seconds.
  void SpawnArrow(int32_t x, int32_t y, int32_t direction, int32_t condition, uint32_t lifeMs,
                  int32_t controlId, int32_t layer) override;
  // The zoom-fade signs are not part of this build.
  void ShowZoomSign(int32_t frame, uint32_t delayMs) override {}
  // The play state's eye deder.
  void LoadDestination(int32_t type) override;
  void DederOnScreenChange() override;

  // The between-level panels the play state drives: the progress strip's redraw (false without
  // the strip or its canvas), the Relax results' redraw, the shop's refresh when a Delivery tween
  // begins, and the game-over panel rebuilt in place when a game ends.
  bool RefreshTweenProgress();
  void RefreshTweenRelax();
  bool RefreshTweenPowerup();
  void RebuildTweenGameOver();

  // The ship timer's clock while it exists.
  CSpriteTimeNum* FindShipTimerDisplay() const;

 private:
  uint32_t m_nShipTimer = 0;
};

extern CShipViewBinding g_ShipViewBinding;

// The presentation's implementations bound into gameplay's links, the save sections of the
// talker, the monitors, the eye deder, the tablet pages and the tips, and the tablet's tip arrow.
void BindPresentationLinks();
