/*
 * Keeps the row of destination markers and moves it when the selection changes. CreatePatches
 * fills the table and makes one sprite per destination; SelectPatch only sets new targets, and
 * UpdatePatches slides positions toward them frame by frame, derives the scale and copies both to
 * the sprites. The table holds sprite serials, not pointers, and its index is the destination
 * number. Clear must come between two visits, because selecting the destination already selected
 * does nothing.
 */
#include "shell/patch/PatchMap.h"

#include <cmath>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "shell/kel/KelRoot.h"

CPatchMap g_PatchMap;

namespace {

// The first marker starts at x 1500 and the seventh at 1500 + 400 * 6 = 3900, so the whole row
// slides in from the right.
constexpr float kStartX = 1500.0f;
constexpr float kCreatedScale = 0.75f;
constexpr float kEdgeScale = 0.75f;
constexpr int32_t kLeftEdge = 62;
constexpr int32_t kRightEdge = 962;
constexpr float kScaleRun = 450.0f;
// Speed grows with each destination unlocked after the first, up to 2.8 with all seven.
constexpr float kSpeedGrowth = 2.0f;
constexpr float kUnlockSteps = 6.0f;

// Half-up rounding as the marker sprites take their positions.
int32_t Rounded(float value) { return static_cast<int32_t>(value + 0.5f); }

// Clamping to the target makes the marker land exactly on it instead of swinging around it when a
// step is longer than the way left.
float StepToward(float value, float target, float step) {
  if (value < target) {
    return std::fmin(value + step, target);
  }
  return std::fmax(value - step, target);
}

// Looks the sprite up by serial at each use, so no pointer is kept across frames; callers must
// expect null.
CSprite* MarkerSprite(const CPatch& patch) {
  if (patch.nSprite == 0 || !IsKelUp()) {
    return nullptr;
  }
  return g_ZanKel.m_pDynamicMgr->FindSpriteByBrand(patch.nSprite);
}

bool IsUnlocked(int32_t destination) {
  const int32_t level = CDestinationMgr::GetUnlockLevel(destination);
  // An unlock level of 0 means locked whatever the progress.
  return level != 0 && g_FeatureMgr.GetProgressLevel() >= level;
}

uint32_t CreateMarker(int32_t destination, const CPatch& patch) {
  if (!IsKelUp()) {
    return 0;
  }
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(
      "PatchDestLogic", CPatchMap::kMarkerId, Rounded(patch.fX), Rounded(patch.fY),
      CPatchMap::kMarkerLayer);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return 0;
  }
  // The marker's logic uses this number to find its patch, and it deletes the marker when the
  // table has none.
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(destination);
  return sprite->GetSerial();
}

}  // namespace

// Falls in a straight line from 1 at the centre to 0.75 at 450 pixels to either side, which are
// the edges 62 and 962, so there is no jump there. At x 737 the share is 225 / 450 = 0.5 and the
// scale 1 - 0.5 * 0.25 = 0.875.
float PatchScaleAt(float x) {
  const int32_t rounded = Rounded(x);
  if (rounded < kLeftEdge || rounded > kRightEdge) {
    return kEdgeScale;
  }
  if (rounded == Rounded(CPatchMap::kCentreX)) {
    return 1.0f;
  }
  const float share = rounded > Rounded(CPatchMap::kCentreX)
                          ? (x - CPatchMap::kCentreX) / kScaleRun
                          : (CPatchMap::kCentreX - x) / kScaleRun;
  return 1.0f - share * (1.0f - kEdgeScale);
}

bool CPatchMap::CreatePatches(int32_t selection) {
  for (int32_t i = kFirst; i <= kLast; ++i) {
    CPatch patch;
    patch.nDestination = i;
    patch.bLocked = !IsUnlocked(i);
    patch.fX = patch.fTargetX = kStartX + kSpacing * static_cast<float>(i - 1);
    patch.fY = patch.fTargetY = kRowY;
    patch.fScale = kCreatedScale;
    patch.nSprite = CreateMarker(i, patch);
    // The slot has to be filled before the marker's logic first runs, or the logic finds no patch
    // and flags its sprite for deletion.
    m_Patches[static_cast<size_t>(i)] = patch;
  }
  const int32_t unlocked = CountUnlockedPatches();
  m_fSpeed = kBrowseSpeed;
  if (unlocked > 1) {
    // With four destinations unlocked the speed is 0.8 + 3 / 6 * 2 = 1.8 pixels per unit of frame
    // time; this pace holds until a caller sets another.
    m_fSpeed = kBrowseSpeed + static_cast<float>(unlocked - 1) / kUnlockSteps * kSpeedGrowth;
  }
  if (selection != 0) {
    SelectPatch(selection, false);
    // The lock can only be asked about once the selection is made, so a locked choice is selected
    // first and then replaced.
    if (IsSelectedLocked()) {
      SelectPatch(kFirst, false);
    }
  }
  return true;
}

void CPatchMap::SelectPatch(int32_t destination, bool withSound) {
  // Only the seven destinations can be selected: anything else would leave no marker centred.
  if (destination == m_nSelected || destination < kFirst || destination > kLast) {
    return;
  }
  m_nSelected = destination;
  for (auto& slot : m_Patches) {
    if (slot.has_value()) {
      // With 3 selected, destination 5 heads for 512 + 400 * 2 = 1312 and destination 1 for 512 -
      // 400 * 2 = -288. The current positions stay, so the row slides rather than jumps.
      slot->fTargetX = kCentreX + kSpacing * static_cast<float>(slot->nDestination - destination);
      slot->fTargetY = kRowY;
    }
  }
  if (withSound) {
    PlayCue("PATCH_CHANGE");
  }
}

void CPatchMap::UpdatePatches() {
  // Scaling by frame time keeps the pace the same at any frame rate: speed 0.8 and a frame of 20
  // give a step of 16 pixels.
  const float step = m_fSpeed * static_cast<float>(g_dwFrameTime);
  for (size_t i = 0; i < m_Patches.size(); ++i) {
    if (!m_Patches[i].has_value()) {
      continue;
    }
    CPatch& patch = *m_Patches[i];
    patch.fX = StepToward(patch.fX, patch.fTargetX, step);
    patch.fY = StepToward(patch.fY, patch.fTargetY, step);
    // The scale follows the position just reached, so markers grow and shrink during the slide.
    patch.fScale = PatchScaleAt(patch.fX);
    PlaceSprite(patch);
    // The destinations either side peek in from the screen's edges.
    if (CSprite* sprite = MarkerSprite(patch)) {
      sprite->SetDrawRole(static_cast<int32_t>(i) == m_nSelected ? ZanDrawRole::Panel
                                                                 : ZanDrawRole::Glimpse);
    }
  }
}

void CPatchMap::PlaceSprite(const CPatch& patch) const {
  CSprite* sprite = MarkerSprite(patch);
  if (sprite == nullptr) {
    return;
  }
  sprite->m_nX = Rounded(patch.fX);
  sprite->m_nY = Rounded(patch.fY);
  sprite->m_fScaleX = patch.fScale;
  sprite->m_fScaleY = patch.fScale;
}

// Overlapping markers go to the lower destination number, since the table is searched from the
// front.
CPatch* CPatchMap::FindPatchAt(int32_t x, int32_t y) {
  for (auto& slot : m_Patches) {
    if (!slot.has_value()) {
      continue;
    }
    const CSprite* sprite = MarkerSprite(*slot);
    const CImage* image = sprite != nullptr ? sprite->m_pImage : nullptr;
    // A marker without a picture yet has no size to test, so it cannot be hit.
    if (image == nullptr) {
      continue;
    }
    // The scaled width is cut to a whole number before halving: 300 at scale 0.75 gives 225, then
    // 112 to each side of the centre.
    const auto halfWidth =
        static_cast<int64_t>(static_cast<float>(image->m_nWidth) * slot->fScale) / 2;
    const auto halfHeight =
        static_cast<int64_t>(static_cast<float>(image->m_nHeight) * slot->fScale) / 2;
    const int64_t cx = Rounded(slot->fX);
    const int64_t cy = Rounded(slot->fY);
    if (x >= cx - halfWidth && x <= cx + halfWidth && y >= cy - halfHeight &&
        y <= cy + halfHeight) {
      return &*slot;
    }
  }
  return nullptr;
}

int32_t CPatchMap::CountUnlockedPatches() const {
  int32_t count = 0;
  for (const auto& slot : m_Patches) {
    count += slot.has_value() && !slot->bLocked ? 1 : 0;
  }
  return count;
}

// Stops at the first destination whose right neighbour is locked: with 1 to 3 open and 4 locked it
// returns 3.
CPatch* CPatchMap::FindSnapBackPatch() {
  for (int32_t i = kFirst; i < kLast; ++i) {
    const CPatch* next = GetPatch(i + 1);
    if (next != nullptr && next->bLocked) {
      return GetPatch(i);
    }
  }
  return GetPatch(kFirst);
}

CPatch* CPatchMap::GetPatch(int32_t destination) {
  // The check also keeps out index 0, which stands for no selection.
  if (destination < kFirst || destination > kLast) {
    return nullptr;
  }
  auto& slot = m_Patches[static_cast<size_t>(destination)];
  return slot.has_value() ? &*slot : nullptr;
}

bool CPatchMap::IsSelectedLocked() const {
  if (m_nSelected < kFirst || m_nSelected > kLast) {
    return true;
  }
  const auto& slot = m_Patches[static_cast<size_t>(m_nSelected)];
  return !slot.has_value() || slot->bLocked;
}

// Only the table and the selection go; the sprites belong to the dynamic manager and have to be
// deleted there.
void CPatchMap::Clear() { *this = CPatchMap(); }
