/*
 * Ties the names of the game's sprite logics to their functions and passes the pairs to the sprite
 * library's logic manager. Apart from DoNothing, the functions in the table are defined with the
 * features they serve, such as the logo, the dialogs, the pieces and the tips. RegisterGameLogics
 * walks the table from top to bottom, so the table decides which names it registers and in what
 * order. Sprites made by logic name, as on the logo screen, need their name registered first.
 */
#include "shell/logic/GameLogics.h"

#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/edit/ShipEditLogics.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/logic/ShipLogics.h"
#include "gameplay/powerup/PowerupProjectileLogic.h"
#include "presentation/deder/DederLogics.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/logics/CycleLogics.h"
#include "presentation/logics/FadeLogics.h"
#include "presentation/logics/MoverLogics.h"
#include "presentation/logics/SignLogics.h"
#include "presentation/tips/TipLogics.h"
#include "shell/dialog/DialogLogics.h"
#include "shell/doors/DoorLogics.h"
#include "shell/scoresscreen/BoardLogics.h"
#include "shell/logo/LogoLogics.h"
#include "shell/patch/PatchLogics.h"
#include "shell/title/TitleScene.h"

// The answer 1 matters: the logo logics also return 1 while their sprite goes on, and 0 when they
// have no sprite or logic to work on.
int DoNothing(CDynamic*) { return 1; }

// The size is fixed by kGameLogicCount, so adding a row means raising that count too, or the
// compiler refuses the extra row. With fewer rows than the count, the rest are zero-filled and
// RegisterGameLogics passes over them without a word.
const GameLogicEntry kGameLogics[kGameLogicCount] = {
    {"AniCycle", &AniCycle},
    {"DoNothing", &DoNothing},
    {"FadeInDoNothing", &FadeInDoNothing},
    {"AniCycleRemove", &AniCycleRemove},
    {"DoNothingRemove", &DoNothingRemove},
    {"AlphaCycle", &AlphaCycle},
    {"FlyingObjectLogic", &FlyingObjectLogic},
    {"DirectFlyingObjectLogic", &DirectFlyingObjectLogic},
    {"AniAlphaForwardLogic", &AniAlphaForwardLogic},
    {"AniAlphaForwardCustomLogic", &AniAlphaForwardCustomLogic},
    {"FadeInOutSignLogic", &FadeInOutSignLogic},
    {"AttentionFlashLogic", &AttentionFlashLogic},
    {"AttentionContinueFlashLogic", &AttentionContinueFlashLogic},
    {"FlashLogic", &FlashLogic},
    {"TileFadeInLogic", &TileFadeInLogic},
    {"GenericZanFuncBaseTXYLogic", &GenericZanFuncBaseTXYLogic},
    {"AlphaTrailLogic", &AlphaTrailLogic},
    {"PerfectLogic", &PerfectLogic},
    {"PerfectZoomFadeLogic", &PerfectZoomFadeLogic},
    {"PerfectNumLogic", &PerfectNumLogic},
    {"ZoomFadeSignLogic", &ZoomFadeSignLogic},
    {"GoalSplashCenter", &GoalSplashCenter},
    {"GoalSplashFrame", &GoalSplashFrame},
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
    {"DederLogic", &DederLogic},
    {"DederRenderLogic", &DederRenderLogic},
    {"PatchDestLogic", &PatchDestLogic},
    {"PatchBarLogic", &PatchBarLogic},
    {"PowerupProjectileLogic", &PowerupProjectileLogic},
    {"TipArrowLogic", &TipArrowLogic},
    {"TipDialogGearLogic", &TipDialogGearLogic},
    {"TipDialogArrowLogic", &TipDialogArrowLogic},
    {"TipSignLogic", &TipSignLogic},
    {"TipSignGearLogic", &TipSignGearLogic},
    {"BoardLogic", &BoardLogic},
    {"BoardTitleLogic", &BoardTitleLogic},
};

// Needs the logic manager to exist already; without one it answers 0 and registers nothing, so it
// has to be called again once the library is up.
int RegisterGameLogics() {
  CLogicMgr* logics = g_ZanKel.m_pLogicMgr;
  if (logics == nullptr) {
    return 0;
  }
  int registered = 0;
  for (const GameLogicEntry& entry : kGameLogics) {
    // The callback is tested first, so an empty row never reaches Register. A refused registration
    // is left out of the count but does not stop the loop: one empty row and one refusal among 63
    // would answer 61.
    if (entry.callback != nullptr && logics->Register(entry.callback, entry.name, 0) != nullptr) {
      ++registered;
    }
  }
  return registered;
}
