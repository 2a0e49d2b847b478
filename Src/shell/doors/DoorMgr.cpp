/*
 * Moves a pair of doors between fixed open and closed positions by game time. Open and Close go
 * through SetState, which starts the clock and the sound; Update then works out the positions each
 * frame and enters the resting state when the move is done. The sprites hold no movement of their
 * own: their logics read the positions from g_DoorMgr. Init must run before any move, since it
 * fills the position table, and Load runs it before putting the saved values back.
 */
#include "shell/doors/DoorMgr.h"

#include <cstdlib>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/settings/GameSettings.h"
#include "shell/common/ShellLog.h"

CDoorMgr g_DoorMgr;

namespace {

constexpr int kNormalLayout = 0;
constexpr int kWideLayout = 1;
constexpr int kFieldCount = 7;
constexpr int32_t kNormalWorkWidth = 1024;
constexpr int32_t kNormalWorkHeight = 768;

// Each entry is open x, open y, closed x, closed y, with the left door before the right. The
// normal left door thus travels from -300 to 278, a distance of 578.
constexpr CDoorMgr::DoorRect kPositions[2][2] = {
    {{-300, 384, 278, 384}, {1320, 384, 747, 384}},
    {{-580, 388, 178, 388}, {1620, 388, 847, 388}},
};

// Game time as the move fields keep it.
int64_t Now() { return static_cast<int32_t>(g_dwGameTime); }

// One coordinate of a move from a to b between start and end, at now; between them start is the
// earlier. The product is taken in 64 bits: saved times and positions may be far apart.
int32_t MoveCoordinate(int32_t a, int32_t b, int64_t start, int64_t end, int64_t now) {
  // These two tests also protect the division below: if end is not after start, any time meets one
  // of them.
  if (now <= start) {
    return a;
  }
  if (now >= end) {
    return b;
  }
  const int64_t span = static_cast<int64_t>(b) - a;
  const int64_t t = now - start;
  // Rounds down the distance covered. The normal left door opening from 278 to -300, 300 ms into
  // 1200, has gone 300 * 578 / 1200 = 144 and stands at 134.
  const int64_t step = t * std::llabs(span) / (end - start);
  return static_cast<int32_t>(span < 0 ? a - step : a + step);
}

void BindDoorImage(CSprite* sprite, bool wide, int32_t frame) {
  sprite->SetImageSetByName(wide ? "GAME_DOORS_WIDE" : "GAME_DOORS_NORMAL", frame);
}

bool IsDoorId(int32_t id) { return id == CDoorMgr::kLeftId || id == CDoorMgr::kRightId; }

}  // namespace

// The order matters: SetState reads the table to place the doors, and CreateSprites uses those
// positions.
bool CDoorMgr::Init(int32_t state) {
  for (int layout = kNormalLayout; layout <= kWideLayout; ++layout) {
    m_Table[layout] = {kPositions[layout][kLeft], kPositions[layout][kRight]};
  }
  SetState(state);
  if (!CreateSprites()) {
    LogPrintf("CDoorMgr::Init() - can't create the door sprites\n");
    return false;
  }
  Update();
  // Running both logics once gives the new sprites their flags and positions without waiting for
  // the next frame.
  RunLogicsById(kLeftId);
  RunLogicsById(kRightId);
  return true;
}

// Clears the position table along with the state, so Init is needed again before the doors are
// used. The sprites are not deleted here.
void CDoorMgr::Reset() { *this = CDoorMgr(); }

bool CDoorMgr::SetState(int32_t state) {
  if (state == kOpen || state == kClosed) {
    PlaceAt(state == kOpen);
  } else if (state == kOpening || state == kClosing) {
    // Only the clock is set; the doors keep their old positions until the next Update.
    StartMove();
    PlayCue(state == kOpening ? "GAME_DOORS_OPENING" : "GAME_DOORS_CLOSING");
  }
  m_nState = state;
  return true;
}

bool CDoorMgr::Open() {
  // Returning early keeps a repeated call from restarting the clock and the sound of a move
  // already under way.
  if (m_nState == kOpen || m_nState == kOpening) {
    return true;
  }
  // A close still under way opens from the closed positions.
  SetState(kOpening);
  g_AmbientMgr.Resume(kAmbientFadeMs);
  return true;
}

bool CDoorMgr::Close() {
  if (m_nState == kClosed || m_nState == kClosing) {
    return true;
  }
  SetState(kClosing);
  g_AmbientMgr.FadeOut(kAmbientFadeMs);
  return true;
}

void CDoorMgr::UpdateOpening() {
  MoveDoors(true);
  const DoorRect left = GetDoorRect(kLeft);
  // Checking the left door is enough because both share one start and end time. Rounding down
  // means a door reaches its target only once the end time has come.
  if (m_nLeftX == left.nOpenX && m_nLeftY == left.nOpenY) {
    SetState(kOpen);
  }
}

void CDoorMgr::UpdateClosing() {
  MoveDoors(false);
  const DoorRect left = GetDoorRect(kLeft);
  if (m_nLeftX == left.nClosedX && m_nLeftY == left.nClosedY) {
    PlayCue("GAME_DOORS_CLOSED");
    SetState(kClosed);
  }
}

void CDoorMgr::Update() {
  if (m_nState == kOpening) {
    UpdateOpening();
  } else if (m_nState == kClosing) {
    UpdateClosing();
  }
}

CDoorMgr::DoorRect CDoorMgr::GetDoorRect(int door) const {
  const int layout = UseWideDoors() ? kWideLayout : kNormalLayout;
  return m_Table[layout][door == kLeft ? kLeft : kRight];
}

// Any work surface other than 1024 by 768 gets the wide layout, for example 1366 by 768. Without a
// ready frame or surface, or with 4:3 forced, the normal layout is used.
bool CDoorMgr::UseWideDoors() const {
  CZanDisplayMgrBase* display = g_ZanKel.IsValid() ? g_ZanKel.m_pDisplayMgr : nullptr;
  CZanDisplayRenderViewFrame* frame = display != nullptr ? display->GetRenderViewFrame() : nullptr;
  if (frame == nullptr || !frame->IsInit() || g_Options.bForceAspect4By3) {
    return false;
  }
  // The work surface is made at the size of the view the frame shows.
  const CZanDisplayRenderSurfD3DWin* work = frame->GetWorkSurface();
  return work != nullptr &&
         (work->GetWidth() != kNormalWorkWidth || work->GetHeight() != kNormalWorkHeight);
}

bool CDoorMgr::CreateSprites() {
  // Old door sprites go first, so a repeated Init, as in Load, does not leave two pairs.
  DeleteDynamicsById(kLeftId);
  DeleteDynamicsById(kRightId);
  if (!g_ZanKel.IsValid() || g_ZanKel.m_pDynamicMgr == nullptr) {
    return false;
  }
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CSprite* left =
      dynamics->CreateSpriteByLogicName("DoorLeftLogic", kLeftId, m_nLeftX, m_nLeftY, kLayer);
  CSprite* right =
      dynamics->CreateSpriteByLogicName("DoorRightLogic", kRightId, m_nRightX, m_nRightY, kLayer);
  if (left == nullptr || right == nullptr) {
    return false;
  }
  // Closed, the doors hide the play under them as a dialog's veil does.
  left->SetDrawRole(ZanDrawRole::Veil);
  right->SetDrawRole(ZanDrawRole::Veil);
  BindImages();
  return true;
}

void CDoorMgr::BindImages() {
  if (!g_ZanKel.IsValid() || g_ZanKel.m_pDynamicMgr == nullptr) {
    return;
  }
  const bool wide = UseWideDoors();
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    auto* sprite = dynamic_cast<CSprite*>(d);
    // Sprites already marked for deletion may still be in the list under the same ids, so they are
    // skipped.
    if (sprite != nullptr && IsDoorId(d->m_nId) && (d->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
      BindDoorImage(sprite, wide, d->m_nId == kLeftId ? 1 : 2);
    }
  }
}

uint8_t* CDoorMgr::Save(uint8_t* ptr, const uint8_t* end) const {
  // end < ptr is tested before the cast, since a negative difference would turn into a huge size_t
  // and pass the size test.
  if (ptr == nullptr || end == nullptr || end < ptr || static_cast<size_t>(end - ptr) < kSaveSize) {
    return nullptr;
  }
  // Seven fields of four bytes make up kSaveSize, 28. Load reads them by index, so the order here
  // must match it.
  const int32_t fields[kFieldCount] = {m_nState,  m_nLeftX,     m_nLeftY,  m_nRightX,
                                       m_nRightY, m_nMoveStart, m_nMoveEnd};
  for (int i = 0; i < kFieldCount; ++i) {
    ZanStoreLe32(ptr + 4 * i, static_cast<uint32_t>(fields[i]));
  }
  return ptr + kSaveSize;
}

const uint8_t* CDoorMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr || end == nullptr || end < ptr || static_cast<size_t>(end - ptr) < kSaveSize) {
    return nullptr;
  }
  int32_t fields[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) {
    fields[i] = static_cast<int32_t>(ZanLoadLe32(ptr + 4 * i));
  }
  // The state is checked before any member changes, so a refused section leaves the doors as they
  // were.
  if (fields[0] < kOpen || fields[0] > kClosing) {
    LogPrintf("CDoorMgr::Load() - refused door state %d\n", fields[0]);
    return nullptr;
  }
  // Builds the table and sprites and places the doors open, which is why the saved fields are
  // written after it. Starting with kOpen also avoids playing a move sound.
  Init(kOpen);
  m_nState = fields[0];
  m_nLeftX = fields[1];
  m_nLeftY = fields[2];
  m_nRightX = fields[3];
  m_nRightY = fields[4];
  m_nMoveStart = fields[5];
  m_nMoveEnd = fields[6];
  return ptr + kSaveSize;
}

void CDoorMgr::StartMove() {
  m_nMoveStart = static_cast<int32_t>(g_dwGameTime);
  m_nMoveEnd = static_cast<int32_t>(g_dwGameTime + kMoveMs);
}

void CDoorMgr::MoveDoors(bool opening) {
  const int64_t start = m_nMoveStart;
  const int64_t end = m_nMoveEnd;
  const int64_t now = Now();
  const DoorRect left = GetDoorRect(kLeft);
  const DoorRect right = GetDoorRect(kRight);
  // Each position comes from the two end points and the time, not from the previous position, so a
  // skipped frame causes no drift and a layout change during a move is picked up at once.
  const auto move = [&](int32_t open, int32_t closed) {
    return opening ? MoveCoordinate(closed, open, start, end, now)
                   : MoveCoordinate(open, closed, start, end, now);
  };
  m_nLeftX = move(left.nOpenX, left.nClosedX);
  m_nLeftY = move(left.nOpenY, left.nClosedY);
  m_nRightX = move(right.nOpenX, right.nClosedX);
  m_nRightY = move(right.nOpenY, right.nClosedY);
}

void CDoorMgr::PlaceAt(bool open) {
  const DoorRect left = GetDoorRect(kLeft);
  const DoorRect right = GetDoorRect(kRight);
  m_nLeftX = open ? left.nOpenX : left.nClosedX;
  m_nLeftY = open ? left.nOpenY : left.nClosedY;
  m_nRightX = open ? right.nOpenX : right.nClosedX;
  m_nRightY = open ? right.nOpenY : right.nClosedY;
}
