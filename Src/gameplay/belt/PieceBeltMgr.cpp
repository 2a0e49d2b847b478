/*
 * Runs the conveyor belt frame by frame. Update spawns a piece when the tail has left enough room,
 * moves the entries and then takes off those marked as falling. Entries stay in spawn order, so
 * the back of the list is the rightmost piece and the one the next spawn lines up with. Movement
 * and Dump only set the falling mark; RemoveFalling does the erasing, so no loop over the list
 * loses its place. Each way off the list gives back the entry's one reference. The rest builds the
 * belt's sprites and buttons and keeps the speed setting within its steps.
 */
#include "gameplay/belt/PieceBeltMgr.h"

#include <algorithm>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/logic/PieceLogics.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"

CPieceBeltMgr g_PieceBeltMgr;

namespace {

constexpr const char* kConveyorSet = "GAME_BELT_CONVEYOR";
constexpr const char* kFasterSet = "GAME_BELT_BUTTONS_FASTER";
constexpr const char* kSlowerSet = "GAME_BELT_BUTTONS_SLOWER";
constexpr const char* kDumpSet = "GAME_BELT_BUTTONS_DUMP";
constexpr int32_t kBeltLayer = 101;
// The side frames' art (frames 2 and 3 of the conveyor set) is as wide as the margin beside the
// work area on a 16:10 screen.
constexpr int32_t kSideFrameWidth = 128;
constexpr int32_t kWorkWidth = 1024;
constexpr int32_t kGlintLayer = 102;
constexpr int32_t kButtonArtLayer = 2900;
constexpr int32_t kButtonLayer = 2901;
constexpr int32_t kButtonArtFrame = 6;
constexpr uint32_t kButtonFlags = CZanGuiCtrl::kClipToBackFrame | CZanGuiCtrl::kHoverCapable;

CDynamicMgr* Dynamics() { return g_ZanKel.m_pDynamicMgr; }

CSprite* CreateArt(int32_t id, int32_t x, int32_t y, int32_t layer, const char* set,
                   int32_t frame) {
  if (Dynamics() == nullptr) {
    return nullptr;
  }
  CSprite* sprite = Dynamics()->CreateSpriteByLogicName("DoNothing", id, x, y, layer);
  if (sprite != nullptr) {
    sprite->SetImageSetByName(set, frame);
  }
  return sprite;
}

// The art of both speed buttons and of the dump button shares one sprite id, so Reset has to name
// that id only once.
void CreateButtonArt(int32_t x, int32_t y, const char* set) {
  if (CSprite* sprite = CreateArt(CPieceBeltMgr::kButtonArtSpriteId, x, y, kButtonArtLayer, set,
                                  kButtonArtFrame)) {
    sprite->m_dwVisualFlags |= CVisual::kClipToBackFrame;
  }
}

// Takes null, because UpdateSideFrames passes on whatever the lookup by id gives.
void SetHidden(CSprite* sprite, bool hidden) {
  if (sprite != nullptr) {
    sprite->m_dwVisualFlags = hidden ? (sprite->m_dwVisualFlags | CVisual::kHidden)
                                     : (sprite->m_dwVisualFlags & ~CVisual::kHidden);
  }
}

int32_t HalfWidth(const CPieceInst& piece) { return piece.GetPixelWidth() / 2; }

}  // namespace

CPieceBeltMgr::~CPieceBeltMgr() { ReleaseEntries(); }

// No null test is needed here: SpawnPiece and Load, which add the entries, both turn away a null
// piece first. Unlike RemoveFalling, this leaves m_bShown as it is.
void CPieceBeltMgr::ReleaseEntries() {
  for (const CPieceBelt& entry : m_Entries) {
    entry.m_pPiece->Release();
  }
  m_Entries.clear();
}

void CPieceBeltMgr::RemoveSprites(int32_t id) const {
  if (Dynamics() != nullptr) {
    Dynamics()->DeleteSpritesById(id);
  }
}

void CPieceBeltMgr::RemoveControl(int32_t command) const {
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  if (gui != nullptr) {
    gui->RemoveCtrl(gui->FindCtrl(command));
  }
}

// Load calls this before it reads anything, so saved values may be set only afterwards; the speed
// steps and the stall time would otherwise go back to 0.
void CPieceBeltMgr::Reset() {
  RemoveSprites(kButtonArtSpriteId);
  if (g_GameplayLinks.playScreen->HasPlayState()) {
    RemoveControl(kCmdBeltFaster);
    RemoveControl(kCmdBeltSlower);
  }
  for (const int32_t id :
       {kConveyorSpriteId, kLeftFrameSpriteId, kRightFrameSpriteId, kGlintSpriteId}) {
    RemoveSprites(id);
  }
  ReleaseEntries();
  m_ShapeBag.Clear();
  m_nSpeedSteps = 0;
  m_bActive = false;
  m_bButtonsCreated = false;
  m_nStalledMs = 0;
  m_nRelaxSpecialShape = 0;
}

void CPieceBeltMgr::CreateSprites() {
  // The belt and its side frames run along the bottom edge of the visible screen; the frames meet
  // the belt's ends, our art narrow enough to show whole in the margins of a 16:10 screen.
  for (CSprite* edge : {CreateArt(kConveyorSpriteId, 512, 712, kBeltLayer, kConveyorSet, 1),
                        CreateArt(kLeftFrameSpriteId, -kSideFrameWidth / 2, 718, kBeltLayer,
                                  kConveyorSet, 3),
                        CreateArt(kRightFrameSpriteId, kWorkWidth + kSideFrameWidth / 2, 718,
                                  kBeltLayer, kConveyorSet, 2)}) {
    if (edge != nullptr) {
      edge->SetDrawRole(ZanDrawRole::Edge);
    }
  }
  if (Dynamics() != nullptr) {
    Dynamics()->CreateSpriteByLogicName(kPieceBeltPulseLogicName, kGlintSpriteId, 0, 0,
                                        kGlintLayer);
  }
  // Sets the new frames hidden or shown at once to suit the present screen.
  UpdateSideFrames();
}

void CPieceBeltMgr::UpdateSideFrames() {
  if (Dynamics() == nullptr) {
    return;
  }
  // A side frame shows only where the visible back frame holds it whole: half a belt housing
  // cut off at the screen's edge looks broken.
  RECT visible{};
  // The visible frame must reach from -128 to 1024 + 128 - 1 = 1151, the right edge being
  // inclusive. One pixel less on either side hides both frames, and so does a failed query.
  const bool shown = KelScreenVisibleBackFrame(&g_ZanKel, &visible) &&
                     visible.left <= -kSideFrameWidth &&
                     visible.right >= kWorkWidth + kSideFrameWidth - 1;
  SetHidden(Dynamics()->FindSpriteById(kLeftFrameSpriteId), !shown);
  SetHidden(Dynamics()->FindSpriteById(kRightFrameSpriteId), !shown);
}

// The button belongs to this method until AddCtrl accepts it, so both failures delete it here. The
// values in grow are added to the edges, negative left and top moving outwards: {-7, -9, 5, 7}
// makes the control 12 pixels wider and 16 taller than its art.
bool CPieceBeltMgr::CreateButton(int32_t command, int32_t x, int32_t y, const char* set,
                                 const RECT& grow) const {
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  if (gui == nullptr) {
    return false;
  }
  auto* button = new CZanGuiKelButtonCtrl;
  if (!button->CreateFromImageSetName(command, x, y, kButtonLayer, command, &g_ZanKel, set,
                                      kButtonFlags) ||
      !gui->AddCtrl(button)) {
    delete button;
    return false;
  }
  button->m_rc.left += grow.left;
  button->m_rc.top += grow.top;
  button->m_rc.right += grow.right;
  button->m_rc.bottom += grow.bottom;
  return true;
}

// Update calls this each frame until m_bButtonsCreated is set, so a refusal for want of a play
// state is simply tried again. Relax is refused every time, as its speed is fixed.
bool CPieceBeltMgr::CreateSpeedButtons() {
  if (!g_GameplayLinks.playScreen->HasPlayState() || g_PlayMode == kPlayModeRelax) {
    return false;
  }
  if (m_bButtonsCreated) {
    return true;
  }
  CreateButtonArt(23, 642, kFasterSet);
  CreateButtonArt(1000, 642, kSlowerSet);
  CreateButton(kCmdBeltFaster, 41, 643, kFasterSet, RECT{-7, -9, 5, 7});
  CreateButton(kCmdBeltSlower, 985, 643, kSlowerSet, RECT{-7, -9, 5, 7});
  // The steps may already stand at a limit, for instance after Load, so the new buttons take their
  // state from them at once.
  UpdateButtonStates();
  m_bButtonsCreated = true;
  return true;
}

void CPieceBeltMgr::UpdateButtonStates() {
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  if (gui == nullptr) {
    return;
  }
  // In spite of the name, true as the second argument disables the control. A command without a
  // control is passed over.
  const auto enable = [gui](int32_t command, bool disabled) {
    if (CZanGuiCtrl* ctrl = gui->FindCtrl(command)) {
      ctrl->m_dwFlags = disabled ? (ctrl->m_dwFlags | CZanGuiCtrl::kDisabled)
                                 : (ctrl->m_dwFlags & ~CZanGuiCtrl::kDisabled);
    }
  };
  enable(kCmdBeltFaster, m_nSpeedSteps >= kMaxSpeedSteps);
  enable(kCmdBeltSlower, m_nSpeedSteps <= kMinSpeedSteps);
}

// Changes the number only; the buttons follow at the next UpdateButtonStates.
void CPieceBeltMgr::SetSpeedSteps(int32_t steps) {
  m_nSpeedSteps = std::clamp(steps, kMinSpeedSteps, kMaxSpeedSteps);
}

void CPieceBeltMgr::SpeedUp() {
  if (m_nSpeedSteps < kMaxSpeedSteps) {
    ++m_nSpeedSteps;
    PlayCue("GAME_BELT_SPEEDUP");
    UpdateButtonStates();
  }
}

void CPieceBeltMgr::SlowDown() {
  if (m_nSpeedSteps > kMinSpeedSteps) {
    --m_nSpeedSteps;
    PlayCue("GAME_BELT_SLOWDOWN");
    UpdateButtonStates();
  }
}

// Art and control are looked up separately, so a repeated call adds only the one that is absent.
bool CPieceBeltMgr::CreateDumpButton() {
  if (g_PlayMode != kPlayModeRelax) {
    return false;
  }
  if (Dynamics() != nullptr && Dynamics()->FindSpriteById(kButtonArtSpriteId) == nullptr) {
    CreateButtonArt(23, 634, kDumpSet);
  }
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  if (gui != nullptr && gui->FindCtrl(kCmdBeltDump) == nullptr) {
    CreateButton(kCmdBeltDump, 42, 635, kDumpSet, RECT{-4, -5, 2, 3});
  }
  return true;
}

// Drops the pieces whose right edge lies left of 990 and keeps those still coming in at the right.
// The cue plays even if nothing was dropped, but the statistic and the penalty need at least one
// piece: four dumped pieces in Relax cost 4 * 5 = 20.
void CPieceBeltMgr::Dump() {
  int32_t dumped = 0;
  for (CPieceBelt& entry : m_Entries) {
    CPieceInst* piece = entry.m_pPiece;
    if (piece != nullptr && piece->GetRect(0).right < kDumpRightEdge) {
      CreatePieceDropSprite(*piece);
      entry.m_bFalling = true;
      ++dumped;
    }
  }
  PlayCue("GAME_PIECES_DROP");
  if (dumped > 0) {
    CountStat(kStatDumps, 0);
    if (g_PlayMode == kPlayModeRelax) {
      g_Player.ApplyRelaxPenalty(dumped * kDumpPenaltyPerPiece);
    }
  }
  // Takes the pieces off now, not at the next Update, so later calls no longer find them on the
  // belt.
  RemoveFalling();
}

int32_t CPieceBeltMgr::Gap() const { return g_PlayMode == kPlayModeRelax ? kRelaxGap : kGap; }

// Outside play, or while a switch of sub-state is pending, the belt races: 16 ms at 1.05 move it
// 16.8 pixels. The speed steps count only in the other modes during play. On level 1 they span
// 0.07 - 0.06 = 0.01 to 0.07 + 0.08 = 0.15, so even the slowest setting still moves left.
double CPieceBeltMgr::GetSpeed() const {
  if (g_PlaySubState != kPlaySubStatePlay || g_GameplayLinks.playSigns->IsSubStateSwitchPending()) {
    return kOutsidePlaySpeed;
  }
  if (g_PlayMode == kPlayModeRelax) {
    return kRelaxSpeed;
  }
  const double base = g_CurrentLevel == 1 ? 0.07 : (g_CurrentLevel == 2 ? 0.075 : 0.08);
  return base + GetSpeedAdjustment();
}

// An empty belt gets a piece at once. Otherwise the tail's right edge must lie left of 1124 less
// the gap, which is 1100 in Relax and 1076 elsewhere. A Relax pile that reaches back to that edge
// therefore stops the spawning.
bool CPieceBeltMgr::SpawnDue() const {
  if (g_PlaySubState != kPlaySubStatePlay) {
    return false;
  }
  if (m_Entries.empty()) {
    return true;
  }
  const CPieceInst* tail = m_Entries.back().m_pPiece;
  return tail != nullptr &&
         kSpawnX - static_cast<float>(Gap()) > tail->m_fX + static_cast<float>(HalfWidth(*tail));
}

// m_fX is the middle of the piece, so the mark is set once the middle is more than 100 pixels left
// of the work area.
void CPieceBeltMgr::MoveAll(float distance) {
  for (CPieceBelt& entry : m_Entries) {
    if (CPieceInst* piece = entry.m_pPiece) {
      piece->m_fX -= distance;
      entry.m_bFalling = entry.m_bFalling || piece->m_fX < kFallOffX;
    }
  }
}

// Relax piles the pieces up from the left stop, each a gap right of the one before.
bool CPieceBeltMgr::MovePile(float distance) {
  bool moved = false;
  const CPieceInst* previous = nullptr;
  for (CPieceBelt& entry : m_Entries) {
    CPieceInst* piece = entry.m_pPiece;
    if (piece == nullptr) {
      continue;
    }
    // The left stop keeps a piled piece's left edge at 50 or more, so its middle does not get
    // below 40 through this method. MoveAll can carry one there, and it then falls instead of
    // being pulled back to the stop.
    if (piece->m_fX < kRelaxRemovalX) {
      entry.m_bFalling = true;
      previous = piece;
      continue;
    }
    const float half = static_cast<float>(HalfWidth(*piece));
    float x = piece->m_fX - distance;
    // A piece with half width 30 stops at 80: from 81 a move of 2 would put its left edge at 49.
    if (x - half <= static_cast<float>(kRelaxLeftStop)) {
      x = half + static_cast<float>(kRelaxLeftStop);
    }
    if (previous != nullptr) {
      const float previousRight = previous->m_fX + static_cast<float>(HalfWidth(*previous));
      // The test uses this piece's old place and the new place of the one before. Take half width
      // 30, a neighbour at rest with right edge 150, and a move of 2. At 205 the space is 25, so
      // the piece runs on to 203. Next frame the space is 23 and it is set to 150 + 24 + 30 = 204,
      // a step back to the right. After that the space is exactly 24 and it rests.
      if ((piece->m_fX - half) - previousRight <= static_cast<float>(kRelaxGap)) {
        x = previousRight + static_cast<float>(kRelaxGap) + half;
      }
    }
    // Compares with the old place after all corrections, so a settled pile reports no movement
    // although every piece was given a distance.
    moved = moved || x != piece->m_fX;
    piece->m_fX = x;
    entry.m_bFalling = entry.m_bFalling || x < kFallOffX;
    previous = piece;
  }
  return moved;
}

// The test also releases the piece, which works because erase_if applies it exactly once to each
// entry. m_bShown is cleared first, as the piece may be gone after Release.
void CPieceBeltMgr::RemoveFalling() {
  std::erase_if(m_Entries, [](const CPieceBelt& entry) {
    if (!entry.m_bFalling) {
      return false;
    }
    if (CPieceInst* piece = entry.m_pPiece) {
      piece->m_bShown = false;
      piece->Release();
    }
    return true;
  });
}

void CPieceBeltMgr::Update() {
  if (!m_bButtonsCreated && g_FeatureMgr.IsReached(kSpeedButtonsUnlock)) {
    CreateSpeedButtons();
  }
  // Spawning comes before the move, so the room is judged by last frame's places and a new piece
  // moves along with the rest in its first frame.
  if (SpawnDue()) {
    SpawnPiece();
  }
  const float distance = static_cast<float>(g_dwFrameTime * GetSpeed());
  const bool pile = g_PlayMode == kPlayModeRelax && g_PlaySubState == kPlaySubStatePlay &&
                    !g_GameplayLinks.playSigns->IsSubStateSwitchPending();
  // The stall time grows only while nothing in the pile shifts, and one moving piece sets it to 0.
  // While the belt runs by MoveAll it keeps its value.
  if (pile) {
    m_nStalledMs = MovePile(distance) ? 0 : AddSaturated(m_nStalledMs, g_dwFrameTime);
  } else {
    MoveAll(distance);
  }
  RemoveFalling();
}

// Compares pointers only and never reads through the argument. m_bShown stays as it was, since the
// piece leaves the belt without falling.
bool CPieceBeltMgr::RemovePiece(const CPieceInst* piece) {
  if (piece == nullptr) {
    return false;
  }
  const auto found =
      std::find_if(m_Entries.begin(), m_Entries.end(),
                   [piece](const CPieceBelt& entry) { return entry.m_pPiece == piece; });
  if (found == m_Entries.end()) {
    return false;
  }
  // Copied out first, because erase makes the iterator invalid.
  CPieceInst* held = found->m_pPiece;
  m_Entries.erase(found);
  held->Release();
  return true;
}

bool CPieceBeltMgr::IsOnBelt(const CPieceInst* piece) const {
  return piece != nullptr &&
         std::any_of(m_Entries.begin(), m_Entries.end(),
                     [piece](const CPieceBelt& entry) { return entry.m_pPiece == piece; });
}

int32_t CPieceBeltMgr::CountSpecials() const {
  return static_cast<int32_t>(
      std::count_if(m_Entries.begin(), m_Entries.end(), [](const CPieceBelt& entry) {
        const CPieceInst* piece = entry.m_pPiece;
        return piece != nullptr && piece->m_nColour == kColourSpecial;
      }));
}

// Looks at pieces of every colour, so an ordinary piece of the same shape also keeps ChooseColour
// from dealing a Relax special.
bool CPieceBeltMgr::HasShape(int32_t shape) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(), [shape](const CPieceBelt& entry) {
    const CPieceInst* piece = entry.m_pPiece;
    return piece != nullptr && piece->m_nShape == shape;
  });
}

// Where pieces overlap, the one spawned first wins.
CPieceInst* CPieceBeltMgr::PieceAt(int32_t x, int32_t y) const {
  for (const CPieceBelt& entry : m_Entries) {
    CPieceInst* piece = entry.m_pPiece;
    if (piece != nullptr && piece->HitTest(x, y)) {
      return piece;
    }
  }
  return nullptr;
}

void CPieceBeltMgr::ClearHot() {
  for (const CPieceBelt& entry : m_Entries) {
    if (CPieceInst* piece = entry.m_pPiece) {
      piece->m_bHot = false;
    }
  }
}
