#include "shell/logic/GameLogics.h"

#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/edit/ShipEditLogics.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/logic/ShipLogics.h"
#include "presentation/layout/LayoutLogics.h"
#include "shell/dialog/DialogLogics.h"
#include "shell/doors/DoorLogics.h"
#include "shell/logo/LogoLogics.h"
#include "shell/title/TitleScene.h"

int DoNothing(CDynamic*) { return 1; }

const GameLogicEntry kGameLogics[kGameLogicCount] = {
    {"AniCycle", nullptr},
    {"DoNothing", &DoNothing},
    {"FadeInDoNothing", nullptr},
    {"AniCycleRemove", nullptr},
    {"DoNothingRemove", nullptr},
    {"AlphaCycle", nullptr},
    {"FlyingObjectLogic", nullptr},
    {"DirectFlyingObjectLogic", nullptr},
    {"AniAlphaForwardLogic", nullptr},
    {"AniAlphaForwardCustomLogic", nullptr},
    {"FadeInOutSignLogic", nullptr},
    {"AttentionFlashLogic", nullptr},
    {"AttentionContinueFlashLogic", nullptr},
    {"FlashLogic", nullptr},
    {"TileFadeInLogic", nullptr},
    {"GenericZanFuncBaseTXYLogic", nullptr},
    {"AlphaTrailLogic", nullptr},
    {"PerfectLogic", nullptr},
    {"PerfectZoomFadeLogic", nullptr},
    {"PerfectNumLogic", nullptr},
    {"ZoomFadeSignLogic", nullptr},
    {"GoalSplashCenter", nullptr},
    {"GoalSplashFrame", nullptr},
    {"LogoBallLogic", &LogoBallLogic},
    {"LogoStarLogic", &LogoStarLogic},
    {"LogoUrlLogic", &LogoUrlLogic},
    {"DialogBaseLogic", &DialogBaseLogic},
    {"DialogDarkenLogic", &DialogDarkenLogic},
    {"PieceInstLogic", &PieceInstLogic},
    {"PieceBeltPulseLogic", &PieceBeltPulseLogic},
    {"PieceUnitColorBonusLogic", &PieceUnitColorBonusLogic},
    {"PieceUnitColorGlowLogic", &PieceUnitColorGlowLogic},
    {"PieceCargoSpriteNumLogic", &PieceCargoSpriteNumLogic},
    {"PieceDropLogic", &PieceDropLogic},
    {"ShipInstLogic", &ShipInstLogic},
    {"ShipActiveThrustLogic", &ShipActiveThrustLogic},
    {"ShipEditModeOnOff", &ShipEditModeOnOff},
    {"ShipEditSaved", &ShipEditSaved},
    {"ShipFullNumLogic", &ShipFullNumLogic},
    {"LayoutItemLogic", &LayoutItemLogic},
    {"LayoutItemFollowerLogic", &LayoutItemFollowerLogic},
    {"LayoutTweenDarkenLogic", &LayoutTweenDarkenLogic},
    {"DoorLeftLogic", &DoorLeftLogic},
    {"DoorRightLogic", &DoorRightLogic},
    {"TitleLogoCircleLogic", &TitleLogoCircleLogic},
    {"TitleLogoCoverLogic", &TitleLogoCoverLogic},
    {"TitleLogoShipLogic", &TitleLogoShipLogic},
    {"TitleLogoQuorvaneLogic", &TitleLogoQuorvaneLogic},
    {"TitleLogoDastrelLogic", &TitleLogoDastrelLogic},
    {"TitleWelcomeBarLogic", &TitleWelcomeBarLogic},
    {"TitlePieceLogic", &TitlePieceLogic},
    {"DederLogic", nullptr},
    {"DederRenderLogic", nullptr},
    {"PatchDestLogic", nullptr},
    {"PatchBarLogic", nullptr},
    {"PowerupProjectileLogic", nullptr},
    {"TipArrowLogic", nullptr},
    {"TipDialogGearLogic", nullptr},
    {"TipDialogArrowLogic", nullptr},
    {"TipSignLogic", nullptr},
    {"TipSignGearLogic", nullptr},
    {"BoardLogic", nullptr},
    {"BoardTitleLogic", nullptr},
};

int RegisterGameLogics() {
  CLogicMgr* logics = g_ZanKel.m_pLogicMgr;
  if (logics == nullptr) {
    return 0;
  }
  int registered = 0;
  for (const GameLogicEntry& entry : kGameLogics) {
    if (entry.callback != nullptr && logics->Register(entry.callback, entry.name, 0) != nullptr) {
      ++registered;
    }
  }
  return registered;
}
