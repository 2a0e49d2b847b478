/*
 * Builds the title's buttons and still pictures and moves them when the visible area changes.
 * Positions, delays and flags come from the layout functions; here they become controls in
 * g_TitleGui or plain sprites in the dynamic manager. CreateTitleButtons starts from an emptied
 * GUI, while RepositionTitleItems finds the same items again by id, so an id used for creating
 * must also be used for moving.
 */
#include "shell/title/TitleButtons.h"

#include <memory>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "shell/build/BuildParameters.h"
#include "shell/kel/KelRoot.h"
#include "shell/common/GameCommands.h"
#include "shell/title/TitleLayout.h"
#include "shell/util/ExternalPictures.h"
#include "shell/util/ScreenControls.h"
#include "presentation/dynamics/SpriteDynamics.h"

CZanGui g_TitleGui;

namespace {
constexpr int32_t kPartnerLogoId = 97102;
constexpr int32_t kLegalX = 118;
constexpr int32_t kLegalY = 723;

bool AddButton(const TitleButton& button) {
  auto ctrl = std::make_unique<CZanGuiKelButtonCtrl>();
  if (!ctrl->CreateFromImageSetName(button.command, button.x, button.y, kTitleButtonLayer,
                                    button.command, &g_ZanKel, button.imageSet, button.flags)) {
    return false;
  }
  CSprite* sprite = ctrl->GetSprite();
  if (sprite == nullptr) {
    return false;
  }
  // A delayed button starts hidden, with its wait handed to the sprite's logic: 2100 ms for
  // options, none for play.
  if (button.delayMs > 0) {
    sprite->m_dwVisualFlags |= CVisual::kHidden;
    if (sprite->m_pLogic != nullptr) {
      sprite->m_pLogic->m_nDelay = button.delayMs;
    }
  }
  if (!g_TitleGui.AddCtrl(ctrl.get())) {
    return false;
  }
  // After a successful add the GUI holds the raw pointer, so the unique_ptr must let go; on the
  // failing paths above it still destroys the control.
  ctrl.release();
  return true;
}

bool AddButtons(const std::vector<TitleButton>& buttons) {
  for (const TitleButton& button : buttons) {
    if (!AddButton(button)) {
      return false;
    }
  }
  return true;
}

// A plain picture sprite showing the set's first frame, or the given one.
void AddStill(int32_t id, int32_t x, int32_t y, const char* imageSet, int32_t frame = -1) {
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("DoNothing", id, x, y,
                                                                    kTitleButtonLayer);
  if (sprite != nullptr) {
    sprite->SetDrawRole(ZanDrawRole::Edge);
    if (frame < 0) {
      sprite->SetImageSetByNameFirst(imageSet);
    } else {
      sprite->SetImageSetByName(imageSet, frame);
    }
    RunDynamicLogic(sprite);
  }
}

void AddPartnerLogo(const TitleAnchors& anchors) {
  // The external picture is tried only when the build names one; if it does not load, a
  // TITLE_LOGO2 set that is already present still gives a logo.
  const bool external = !g_BuildParams.sExternalTitleLogo2.empty() && LoadExternalTitleLogo2();
  if (external || g_ZanKel.m_pImageMgr->FindImageSet("TITLE_LOGO2") != nullptr) {
    AddStill(kPartnerLogoId, anchors.left + kMakerX, g_BuildParams.nTitleLogo2Y, "TITLE_LOGO2");
  }
}

}  // namespace

bool LoadExternalTitleLogo2() {
  const std::string path = ExternalPicturePath(g_BuildParams.sExternalTitleLogo2);
  CImageMgr* images = g_ZanKel.m_pImageMgr;
  if (path.empty() || images == nullptr) {
    return false;
  }
  if (images->AddImageFromFile(path.c_str(), "TITLE_LOGO2", 1, 1) != nullptr) {
    return true;
  }
  // The add made the set before the picture failed; left empty, the title would take it for a
  // partner logo and show a sprite with nothing in it.
  CImageSet* set = images->FindImageSet("TITLE_LOGO2");
  if (set != nullptr && set->IsEmpty()) {
    images->RemoveSet(set);
  }
  return false;
}

// With Kel down the GUI stays empty, which CTitleState::Update takes as the sign to call this
// again. A failure in the column or the maker button returns early, leaving out the legal line,
// the partner logo and the links.
void CreateTitleButtons() {
  g_TitleGui.Clear();
  g_TitleGui.Clear();
  g_TitleGui.Init();
  if (!IsKelUp()) {
    return;
  }
  const TitleAnchors anchors = GetTitleAnchors();
  if (!AddButtons(TitleColumnButtons(anchors, g_BuildParams))) {
    return;
  }
  if (HasMakerButton(g_BuildParams)) {
    if (!AddButton(MakerButton(anchors))) {
      return;
    }
  } else {
    AddStill(kCmdMakerLogo, anchors.left + kMakerX, kMakerY, "TITLE_BUTTONS_ZANDREX");
  }
  AddStill(kCmdLegal, anchors.left + kLegalX, kLegalY, "TITLE_COPYRIGHT", 1);
  if (g_BuildParams.bDoTitleLogo2) {
    AddPartnerLogo(anchors);
  }
  AddButtons(TitleLinkButtons(anchors, g_BuildParams));
}

void RepositionTitleItems() {
  if (!IsKelUp()) {
    return;
  }
  const TitleAnchors anchors = GetTitleAnchors();
  // The offsets repeat those of TitleColumnButtons and must change with them: a right edge of 1024
  // puts play at 909 and the column at 919.
  MoveCtrlX(g_TitleGui, kCmdTitlePlay, anchors.right - 115);
  for (int32_t id : {kCmdOptions, kCmdChangePlayer, kCmdHighScores, kCmdExit}) {
    MoveCtrlX(g_TitleGui, id, anchors.right - 105);
  }
  for (int32_t id : {kCmdMoreGames, kCmdTellFriend}) {
    MoveCtrlX(g_TitleGui, id, anchors.left + 94);
  }
  // The maker stands either as a control or as a still sprite under another id, so both ids are
  // moved.
  MoveCtrlX(g_TitleGui, kCmdMoreGames2, anchors.left + kMakerX);
  MoveSpriteX(kCmdMakerLogo, anchors.left + kMakerX);
  MoveSpriteX(kPartnerLogoId, anchors.left + kMakerX);
  MoveSpriteX(kCmdLegal, anchors.left + kLegalX);
  MoveSpriteX(kTitleHintArrowId, anchors.arrowX);
}
