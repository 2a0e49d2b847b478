/*
 * Gives layout items their sprite, their place on the screen and their travel between an off and
 * an on point. SetState either puts the item at rest or starts a timed trip, and TravelTick then
 * computes the position from the game time until the trip ends in a resting state. Derived classes
 * add follower sprites and extend Term and Reset. Sprites are held by serial, so a handle must be
 * deleted before Reset clears it.
 */
#include "presentation/layout/LayoutItemBase.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/cue/SoundCues.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/layout/LayoutScreen.h"

ZAN_DEFINE_CLASS_NAME(CLayoutItemBase, "CLayoutItemBase")

namespace {

constexpr const char* kDockedSound = "DOCKED";

// The coordinate moved from source toward target by the share of the travel time gone,
// truncated so that it never passes the target.
int32_t TravelAxis(int32_t source, int32_t target, uint32_t start, uint32_t end, uint32_t now) {
  // This test comes first so that a trip of zero length ends at once. Past both tests start < now
  // < end holds, so the span below cannot be 0.
  if (now >= end) {
    return target;
  }
  if (now <= start) {
    return source;
  }
  const uint64_t done = now - start;
  const uint64_t span = end - start;
  const uint64_t distance =
      target > source ? uint64_t(int64_t{target} - source) : uint64_t(int64_t{source} - target);
  // Both factors are below 2^32, so the product fits in 64 bits. From 100 to -50 over times 1000
  // to 1300, time 1100 gives 100 * 150 / 300 = 50, hence position 50.
  const auto moved = static_cast<int64_t>(done * distance / span);
  return static_cast<int32_t>(target > source ? source + moved : source - moved);
}

// The pan depends on the item's x: 255 gives -75, 256 to 768 give 0 and 769 gives 75.
int32_t TravelPan(int32_t x) { return x < 256 ? -75 : x > 768 ? 75 : 0; }

}  // namespace

CLayoutItemBase::~CLayoutItemBase() { DeleteSprite(&m_nSprite); }

bool CLayoutItemBase::Create(int32_t id, const CZanInfo& info, const char* name) {
  // An id of 0 is refused because Reset uses it for an item that does not exist.
  if (id == 0 || name == nullptr) {
    return false;
  }
  m_nId = id;
  // The placement must be read before the sprite is made, since GetZ takes the layer adjustment
  // from it.
  ReadLayoutPlacement(info, name, &m_Placement);
  if (!CreateSprite()) {
    return false;
  }
  SetState(kOff);
  OnCreated();
  return true;
}

void CLayoutItemBase::Term() {
  DeleteSprite(&m_nSprite);
  // Reset is virtual, so this also clears the fields of the derived class.
  Reset();
}

void CLayoutItemBase::Reset() {
  m_nId = 0;
  m_nState = kOff;
  m_Placement = LayoutPlacement{};
  m_nX = m_nY = 0;
  m_nTravelStart = m_nTravelEnd = 0;
  m_nSprite = 0;
}

int32_t CLayoutItemBase::GetZ() const {
  // The sum is formed in 64 bits and held to the 32-bit range, so an extreme adjustment cannot
  // wrap the layer around.
  const int64_t z = int64_t{GetBaseZ()} + m_Placement.nAdjustZ;
  return static_cast<int32_t>(std::clamp<int64_t>(z, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

CSprite* CLayoutItemBase::GetSprite() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  return m_nSprite != 0 && dynamics != nullptr ? dynamics->FindSpriteByBrand(m_nSprite) : nullptr;
}

void CLayoutItemBase::DeleteSprite(uint32_t* handle) {
  if (*handle != 0) {
    DeleteSpriteByHandle(*handle);
    *handle = 0;
  }
}

bool CLayoutItemBase::CreateSprite() {
  // Any earlier sprite is deleted first, so loading into a live item does not leave two.
  DeleteSprite(&m_nSprite);
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CLogic* logic = KelFindByName(kLogicName, g_ZanKel.m_pLogicMgr);
  CSprite* sprite = logic != nullptr && dynamics != nullptr
                        ? dynamics->CreateSprite(kSpriteId, m_nX, m_nY, GetZ(), logic)
                        : nullptr;
  if (sprite == nullptr) {
    return false;
  }
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(m_nId);
  // Between levels an item is a panel over the screen; in play it stands against an edge.
  sprite->SetDrawRole(IsTweenItem() ? ZanDrawRole::Panel : ZanDrawRole::Edge);
  m_nSprite = sprite->GetSerial();
  return true;
}

CSprite* CLayoutItemBase::SpawnFollower(int32_t offsetX, int32_t offsetY, int32_t layer,
                                        const char* setName, int32_t frame) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CLogic* logic = KelFindByName(kFollowerLogicName, g_ZanKel.m_pLogicMgr);
  if (logic == nullptr || dynamics == nullptr) {
    return nullptr;
  }
  CSprite* sprite = dynamics->CreateSprite(kFollowerId, ClampedSum(m_nX, offsetX),
                                           ClampedSum(m_nY, offsetY), layer, logic);
  if (sprite == nullptr) {
    return nullptr;
  }
  sprite->SetImageSetByName(setName, frame);
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(m_nId);
  // The offset is stored with the follower as well as used for its starting position. An item at
  // (100, 20) with offset (74, -3) starts the follower at (174, 17).
  sprite->m_pLogic->m_aData[0] = offsetX;
  sprite->m_pLogic->m_aData[1] = offsetY;
  return sprite;
}

LayoutPoint CLayoutItemBase::OnPoint() const {
  const LayoutPlacement& p = m_Placement;
  // The screen is read at each call, so a change between wide and normal layout moves the end
  // points even during a trip.
  const LayoutScreen screen = CurrentLayoutScreen();
  const RECT* visible = screen.bFrame ? &screen.rcVisible : nullptr;
  return screen.bWide ? AnchorLayoutPoint(p.nWideReference, p.nWideOnX, p.nWideOnY, visible)
                      : AnchorLayoutPoint(p.nNormReference, p.nNormOnX, p.nNormOnY, visible);
}

LayoutPoint CLayoutItemBase::OffPoint() const {
  const LayoutPlacement& p = m_Placement;
  const LayoutScreen screen = CurrentLayoutScreen();
  const RECT* visible = screen.bFrame ? &screen.rcVisible : nullptr;
  return screen.bWide ? AnchorLayoutPoint(p.nWideReference, p.nWideOffX, p.nWideOffY, visible)
                      : AnchorLayoutPoint(p.nNormReference, p.nNormOffX, p.nNormOffY, visible);
}

void CLayoutItemBase::SetState(int32_t state) {
  if (!IsCreated()) {
    return;
  }
  switch (state) {
    case kOff:
    case kOn: {
      const LayoutPoint at = state == kOn ? OnPoint() : OffPoint();
      m_nX = at.x;
      m_nY = at.y;
      m_nState = state;
      break;
    }
    case kTravellingOn:
    case kTravellingOff: {
      const bool on = state == kTravellingOn;
      // Only the times are set here; the position changes on later ticks. A negative duration
      // counts as 0, which makes the next tick arrive.
      m_nTravelStart = g_dwGameTime;
      m_nTravelEnd =
          g_dwGameTime + static_cast<uint32_t>(
                             std::max(on ? m_Placement.nOnDuration : m_Placement.nOffDuration, 0));
      PlayTravelSound(on ? m_Placement.szTravelOnSound : m_Placement.szTravelOffSound);
      m_nState = state;
      break;
    }
    default:
      break;
  }
}

void CLayoutItemBase::PlayTravelSound(const char* suffix) const {
  if (g_bPauseScreen) {
    return;
  }
  char name[96];
  // The suffix DOCKED gives GAME_LAYOUT_DOCKED. A name too long for the buffer is cut to 95
  // characters.
  std::snprintf(name, sizeof name, "GAME_LAYOUT_%s", suffix);
  PlayNamedSound(name, TravelPan(m_nX));
}

bool CLayoutItemBase::Travel(const LayoutPoint& from, const LayoutPoint& to) {
  m_nX = TravelAxis(from.x, to.x, m_nTravelStart, m_nTravelEnd, g_dwGameTime);
  m_nY = TravelAxis(from.y, to.y, m_nTravelStart, m_nTravelEnd, g_dwGameTime);
  // Both axes must have arrived. Equal end points count as arrived on the first tick, whatever the
  // duration.
  return m_nX == to.x && m_nY == to.y;
}

void CLayoutItemBase::TravelTick() {
  if (m_nState == kTravellingOn) {
    TravelOnStep();
  } else if (m_nState == kTravellingOff) {
    TravelOffStep();
  }
}

void CLayoutItemBase::TravelOnStep() {
  if (Travel(OffPoint(), OnPoint())) {
    PlayTravelSound(kDockedSound);
    SetState(kOn);
  }
}

void CLayoutItemBase::TravelOffStep() {
  if (Travel(OnPoint(), OffPoint())) {
    SetState(kOff);
  }
}

void CLayoutItemBase::ReapplyState() {
  // A resting item is placed again for the current screen. A travelling one is only ticked,
  // because SetState would restart its clock and sound.
  if (m_nState == kOff || m_nState == kOn) {
    SetState(m_nState);
  } else {
    TravelTick();
  }
}

void CLayoutItemBase::Toggle() {
  // A trip under way is left alone here, whereas Show and Hide can turn it around.
  if (m_nState == kOff) {
    SetState(kTravellingOn);
  } else if (m_nState == kOn) {
    SetState(kTravellingOff);
  }
}

void CLayoutItemBase::Show() {
  // An item already on its way in is skipped, so repeated calls do not restart the trip.
  if (m_nState == kOff || m_nState == kTravellingOff) {
    SetState(kTravellingOn);
  }
}

void CLayoutItemBase::Hide() {
  if (m_nState == kOn || m_nState == kTravellingOn) {
    SetState(kTravellingOff);
  }
}

void CLayoutItemBase::Save(SaveWriter& out) const {
  // Load reads these values in the same order, so the two must change together. The sprite's
  // serial is not written; Load makes a new sprite.
  out.Int(m_nId);
  out.Int(m_nState);
  out.Int(m_nX);
  out.Int(m_nY);
  out.Int(static_cast<int32_t>(m_nTravelStart));
  out.Int(static_cast<int32_t>(m_nTravelEnd));
  WriteLayoutPlacement(out, m_Placement);
}

bool CLayoutItemBase::Load(SaveReader& in, int32_t expectedId) {
  // All values go into locals first, so a block that is rejected leaves the item as it was.
  const int32_t id = in.Int();
  const int32_t state = in.Int();
  const int32_t x = in.Int();
  const int32_t y = in.Int();
  const auto start = static_cast<uint32_t>(in.Int());
  const auto end = static_cast<uint32_t>(in.Int());
  LayoutPlacement placement;
  if (!ReadLayoutPlacementBlock(in, &placement) || id != expectedId || state < kOff ||
      state > kTravellingOff) {
    in.Fail();
    return false;
  }
  m_nId = id;
  m_nState = state;
  m_nX = x;
  m_nY = y;
  m_nTravelStart = start;
  m_nTravelEnd = end;
  m_Placement = placement;
  // The sprite comes last because it takes its id, position and layer from the fields just set.
  return CreateSprite();
}
