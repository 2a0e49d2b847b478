/*
 * Holds the shared behaviour of the deders: reading one from an info record, moving and animating
 * it frame by frame, and saving and restoring it. The deder owns its values and knows its sprite
 * only by serial; each Update works on the values and then copies them into the sprite. Load and
 * Restore both need the id in place before CreateSprite, which passes it on to the sprite's logic.
 * WriteFields and ReadFields define one saved layout between them and must stay in step.
 */
#include "presentation/deder/DederBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/info/ZanInfoRecord.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/deder/DederMgr.h"
#include "presentation/deder/DederPath.h"

namespace {

constexpr float kArrivalDistance = 0.0001f;
constexpr int32_t kOffScreen = -999;

template <size_t N>
void CopyName(char (&field)[N], const char* name) {
  DederCopyName(field, N, name);
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool AllFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

// The whole field is zeroed first, so the text is always terminated and saved names carry no
// leftover bytes. An 8-byte field keeps at most 7 characters; a null name leaves it empty.
void DederCopyName(char* field, size_t size, const char* name) {
  std::memset(field, 0, size);
  if (name != nullptr && size > 0) {
    std::memcpy(field, name, strnlen(name, size - 1));
  }
}

// A NaN or infinity in the record is replaced by the default, since it would spread through every
// later position or scale.
float DederReadFloat(const ZanInfoRecord& record, const char* key, float def) {
  const float value = record.GetFloat(key, def);
  return std::isfinite(value) ? value : def;
}

CImageSet* DederFindImageSet(const char* name) {
  if (name == nullptr || *name == 0 || g_ZanKel.m_pImageMgr == nullptr) {
    return nullptr;
  }
  return g_ZanKel.m_pImageMgr->FindImageSet(name);
}

CDederBase::~CDederBase() { FreeSprite(); }

// The serial survives the wipe because it is the only way back to the sprite. Reset frees the
// sprite first, so there it stays 0.
void CDederBase::Init() {
  const uint32_t sprite = m_nSprite;
  static_cast<DederFields&>(*this) = DederFields{};
  m_nSprite = sprite;
}

void CDederBase::Reset() {
  FreeSprite();
  Init();
}

CSprite* CDederBase::GetSprite() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  return m_nSprite != 0 && dynamics != nullptr ? dynamics->FindSpriteByBrand(m_nSprite) : nullptr;
}

CRenderSprite* CDederBase::GetRenderSprite() const {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  return m_nSprite != 0 && dynamics != nullptr ? dynamics->FindRenderSpriteByBrand(m_nSprite)
                                               : nullptr;
}

// The old sprite goes first, so a deder never tracks two. The logic is looked up before anything
// is made, so a missing logic creates no sprite. On any failure the serial stays 0.
bool CDederBase::CreateSprite() {
  if (!IsValid()) {
    return false;
  }
  FreeSprite();
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CLogic* logic = g_ZanKel.m_pLogicMgr != nullptr
                      ? g_ZanKel.m_pLogicMgr->Find(UsesRenderSprite() ? "DederRenderLogic"
                                                                      : "DederLogic")
                      : nullptr;
  if (dynamics == nullptr || logic == nullptr) {
    return false;
  }
  CDynamic* sprite = UsesRenderSprite()
                         ? static_cast<CDynamic*>(dynamics->CreateRenderSprite(logic))
                         : dynamics->CreateSprite(CDynamicMgr::kRenderSpriteId, kOffScreen,
                                                  kOffScreen, kOffScreen, logic);
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  // The logic turns float placement on: the float position must be off screen too.
  sprite->m_fX = sprite->m_fY = static_cast<float>(kOffScreen);
  m_nSprite = sprite->GetSerial();
  // This ties the sprite's logic to the deder by id, so m_nId must hold its final value by now.
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(m_nId);
  return true;
}

// The sprite is marked for deletion, not destroyed here, and the cleared serial makes a second
// call harmless. FindByBrand is used because the sprite may be of either kind.
void CDederBase::FreeSprite() {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CDynamic* sprite =
      m_nSprite != 0 && dynamics != nullptr ? dynamics->FindByBrand(m_nSprite) : nullptr;
  if (sprite != nullptr) {
    sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  m_nSprite = 0;
}

// False means no sprite could be made; the type name and a new id are set by then, but the record
// has not been read.
bool CDederBase::Load(const char* typeName, const ZanInfoRecord& record) {
  CopyName(m_szTypeName, typeName);
  m_nId = m_pMgr->NextId();
  if (!CreateSprite()) {
    return false;
  }
  ReadKeys(record);
  ReadPath(record);
  return true;
}

void CDederBase::ReadKeys(const ZanInfoRecord& record) {
  m_fX = static_cast<float>(record.GetInt("x", 0));
  m_fY = static_cast<float>(record.GetInt("y", 0));
  m_nLayer = record.GetInt("z", 0);
  m_nGroup = record.GetInt("Group", 0);
  m_nFrameTimer = record.GetInt("AniSpeed", 0);
  m_nFrameTime = record.GetInt("AniReset", 0);
  m_nLoopDelay = record.GetInt("AniLoopDelay", 0);
  m_fScale = DederReadFloat(record, "Scale", 1.0f);
  m_fRotation = DederReadFloat(record, "Rotation", 0.0f);
  // Degrees count only when the radians are absent or zero; 90 degrees become about 1.5708.
  if (m_fRotation == 0.0f) {
    m_fRotation = DederReadFloat(record, "RotationDegrees", 0.0f) * 6.2831855f / 360.0f;
  }
  m_fMoveSpeed = DederReadFloat(record, "MoveSpeed", 0.0f);
  m_fScaleSpeed = DederReadFloat(record, "ScaleSpeed", 0.0f);
  m_fScaleMin = DederReadFloat(record, "ScaleMin", 0.000001f);
  m_fScaleMax = DederReadFloat(record, "ScaleMax", 1000.0f);
  m_fRotationSpeed = DederReadFloat(record, "RotationSpeed", 0.0f);
  m_nStartDelay = record.GetInt("StartDelay", 0);
  m_nStartDelayRange = record.GetInt("StartDelayRange", 0);
  const int64_t delay = m_nStartDelayRange != 0
                            ? DederRangeDraw(m_nStartDelay, m_nStartDelayRange)
                            : int64_t{m_nStartDelay};
  // A draw below zero would never count down to the start.
  m_nStartDelayLeft = ClampToInt32(std::max<int64_t>(delay, 0));
  m_bHideWhenArrived = record.GetBool("MoveDoneHide", false);
  m_nTransparency = record.GetInt("Alpha", 0);
  m_nTransparencyRange = record.GetInt("AlphaRange", 0);
  const int64_t alpha = m_nTransparencyRange != 0
                            ? DederRangeDraw(m_nTransparency, m_nTransparencyRange)
                            : int64_t{m_nTransparency};
  // ApplyPlacement narrows this to one byte, so a draw of 300 must become 255 here; uncut it would
  // wrap to 44.
  m_nTransparency = static_cast<int32_t>(std::clamp<int64_t>(alpha, 0, 255));
  m_pImageSet = DederFindImageSet(record.GetString("ImageSet", nullptr));
  m_nFrame = record.GetInt("Image", 0);
  // The loop timer starts full, so the first pause on the last image is as long as later ones.
  m_nLoopTimer = m_nLoopDelay;
}

// A named path that is found takes precedence and the four coordinate keys are then ignored. The
// end points are drawn once, at loading.
void CDederBase::ReadPath(const ZanInfoRecord& record) {
  if (const CDederPath* path = m_pMgr->PickPath(record.GetString("Path", nullptr))) {
    path->Draw(&m_fPathStartX, &m_fPathStartY, &m_fPathEndX, &m_fPathEndY);
    return;
  }
  m_fPathStartX = DederReadFloat(record, "PathStartX", 0.0f);
  m_fPathStartY = DederReadFloat(record, "PathStartY", 0.0f);
  m_fPathEndX = DederReadFloat(record, "PathEndX", 0.0f);
  m_fPathEndY = DederReadFloat(record, "PathEndY", 0.0f);
}

// Never takes off more than is left: with 10 ms to go and a 16 ms frame the count ends at exactly
// 0. The 64-bit comparison keeps a large unsigned frame time from turning negative.
void CDederBase::CountDownStart() {
  m_nStartDelayLeft -= static_cast<int32_t>(
      std::min<int64_t>(m_nStartDelayLeft, int64_t{g_dwFrameTime}));
}

void CDederBase::Update() {
  // While waiting, the sprite is not touched at all, and a new one stays off screen where
  // CreateSprite put it. The frame that ends the count also returns here, so motion begins one
  // frame later.
  if (IsWaiting()) {
    CountDownStart();
    return;
  }
  if (!IsDoneHidden()) {
    Animate();
    Move();
    UpdateScale();
    UpdateRotation();
  }
  // Runs for a finished, hidden deder too, as this is what sets the sprite's hidden flag.
  ApplyToSprite(GetSprite());
}

// A frame time of 0 means a still image. Otherwise an image is held until the timer runs out, and
// the last one is held for the loop delay as well.
void CDederBase::Animate() {
  if (m_nFrameTime == 0) {
    return;
  }
  if (int64_t{m_nFrameTimer} > int64_t{g_dwFrameTime}) {
    m_nFrameTimer -= static_cast<int32_t>(g_dwFrameTime);
    return;
  }
  m_nFrameTimer = m_nFrameTime;
  const int32_t first = m_pImageSet != nullptr ? m_pImageSet->m_nMinIndex : 0;
  const int32_t last = m_pImageSet != nullptr ? m_pImageSet->m_nMaxIndex : 0;
  if (m_nFrame < last) {
    ++m_nFrame;
  } else if (m_nLoopDelay == 0) {
    m_nFrame = first;
  } else if (m_nLoopTimer == 0) {
    m_nLoopTimer = m_nLoopDelay;
  } else if (int64_t{m_nLoopTimer} > int64_t{g_dwFrameTime}) {
    // With a delay of 100 and 16 ms frames the timer falls to 84, 68, 52, 36, 20 and 4; the
    // seventh check finds 4 within one frame and returns to the first image.
    m_nLoopTimer -= static_cast<int32_t>(g_dwFrameTime);
    // Checked again next frame rather than after a whole frame time.
    m_nFrameTimer = 0;
  } else {
    m_nLoopTimer = m_nLoopDelay;
    m_nFrame = first;
  }
}

// Four zeros stand for no path, so a deder with none stays at its x and y.
bool CDederBase::HasPath() const {
  return m_fPathStartX != 0.0f || m_fPathStartY != 0.0f || m_fPathEndX != 0.0f ||
         m_fPathEndY != 0.0f;
}

void CDederBase::Move() {
  if (m_fMoveSpeed == 0.0f || !HasPath()) {
    return;
  }
  // The mover gets the path just once. Repeating this would throw it back to the start each frame,
  // also after a restore, which is why the flag is saved.
  if (!m_bPathStarted) {
    m_Mover.m_fX = m_fPathStartX;
    m_Mover.m_fY = m_fPathStartY;
    m_Mover.m_fTargetX = m_fPathEndX;
    m_Mover.m_fTargetY = m_fPathEndY;
    m_Mover.m_fSpeed = m_fMoveSpeed;
    m_bPathStarted = true;
  }
  // Frame by frame, never by the clock: a restored mover goes on from where it was saved.
  m_Mover.Update(m_Mover.m_nLastUpdate + g_dwFrameTime);
  // Once a path runs, it replaces the x and y read from the record.
  m_fX = m_Mover.m_fX;
  m_fY = m_Mover.m_fY;
  // Both axes must be at the end. Arrival freezes the scale in UpdateScale but does not stop the
  // rotation.
  if (std::fabs(m_fX - m_fPathEndX) <= kArrivalDistance &&
      std::fabs(m_fY - m_fPathEndY) <= kArrivalDistance) {
    m_bArrived = true;
  }
}

void CDederBase::UpdateScale() {
  if (m_fScaleSpeed == 0.0f || m_bArrived) {
    return;
  }
  m_fScale += m_fScaleSpeed * static_cast<float>(g_dwFrameTime);
  // The limits apply only while scaling runs. If the record gives a minimum above the maximum, the
  // maximum wins; std::clamp would be undefined there.
  m_fScale = std::min(std::max(m_fScale, m_fScaleMin), m_fScaleMax);
}

void CDederBase::UpdateRotation() {
  m_fRotation += m_fRotationSpeed * static_cast<float>(g_dwFrameTime);
}

// Flags are cleared as well as set, because the sprite keeps them between frames and would
// otherwise stay hidden or transparent.
void CDederBase::ApplyPlacement(CDynamic* sprite) const {
  sprite->m_fX = m_fX;
  sprite->m_fY = m_fY;
  sprite->SetLayer(m_nLayer);
  if (m_nTransparency != 0) {
    sprite->m_dwVisualFlags |= CVisual::kTransparent;
    sprite->m_nTransparency = static_cast<uint8_t>(m_nTransparency);
  } else {
    sprite->m_dwVisualFlags &= ~CVisual::kTransparent;
  }
  if (IsWaiting() || IsDoneHidden()) {
    sprite->m_dwVisualFlags |= CVisual::kHidden;
  } else {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  }
}

void CDederBase::ApplyToSprite(CSprite* sprite) {
  if (sprite == nullptr) {
    return;
  }
  ApplyPlacement(sprite);
  sprite->m_fScaleX = m_fScale;
  sprite->m_fScaleY = m_fScale;
  sprite->m_fRotation = m_fRotation;
  // Without an image set the sprite keeps the picture it has, while its placement, scale and
  // rotation are still updated.
  if (m_pImageSet == nullptr) {
    return;
  }
  if (sprite->m_pImageSet != m_pImageSet) {
    sprite->SetImageSet(m_pImageSet, m_nFrame);
  } else {
    sprite->SetFrame(m_nFrame);
  }
}

// The order of these writes is the saved format. ReadFields takes the values back one by one with
// no names or tags, so a field added here must be added there at the same place.
void CDederBase::WriteFields(SaveWriter& out) const {
  out.Bytes(m_szTypeName, kTypeNameSize);
  for (int32_t value : {m_nId, m_nLayer, m_nFrame, static_cast<int32_t>(m_nSprite), m_nGroup,
                        m_nFrameTimer, m_nFrameTime, m_nLoopDelay, m_nLoopTimer}) {
    out.Int(value);
  }
  for (float value : {m_fX, m_fY, m_fMoveSpeed, m_fScaleSpeed, m_fScaleMin, m_fScaleMax,
                      m_fRotationSpeed, m_fScale, m_fRotation, m_fPathStartX, m_fPathStartY,
                      m_fPathEndX, m_fPathEndY}) {
    out.Float(value);
  }
  for (int32_t value : {m_nStartDelay, m_nStartDelayLeft, int32_t{m_bPathStarted},
                        int32_t{m_bArrived}, int32_t{m_bHideWhenArrived}, m_nTransparency,
                        m_nTransparencyRange}) {
    out.Int(value);
  }
  out.Run([this](uint8_t* ptr, uint8_t* end) {
    return m_Mover.Save(ptr, static_cast<size_t>(end - ptr));
  });
  char setName[kImageSetNameSize] = {};
  // The set is stored by name, as a pointer means nothing in a later run; NONE marks a deder
  // without one.
  CopyName(setName, m_pImageSet != nullptr ? m_pImageSet->m_szName : "NONE");
  out.Bytes(setName, kImageSetNameSize);
}

uint8_t* CDederBase::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  WriteFields(out);
  return out.End();
}

// Members are overwritten while reading and checked only at the end, so after false the deder
// holds partly read values and must not be used as it is.
bool CDederBase::ReadFields(SaveReader& in) {
  char typeName[kTypeNameSize];
  in.Bytes(typeName, kTypeNameSize);
  // Saved bytes may lack a terminator, so one is forced before the text is used as a string.
  typeName[kTypeNameSize - 1] = 0;
  CopyName(m_szTypeName, typeName);
  m_nId = in.Int();
  m_nLayer = in.Int();
  m_nFrame = in.Int();
  // The saved sprite serial is skipped but must still be read to keep the later fields aligned;
  // Restore makes a new sprite.
  in.Int();
  m_nGroup = in.Int();
  m_nFrameTimer = in.Int();
  m_nFrameTime = in.Int();
  m_nLoopDelay = in.Int();
  m_nLoopTimer = in.Int();
  for (float* field : {&m_fX, &m_fY, &m_fMoveSpeed, &m_fScaleSpeed, &m_fScaleMin, &m_fScaleMax,
                       &m_fRotationSpeed, &m_fScale, &m_fRotation, &m_fPathStartX,
                       &m_fPathStartY, &m_fPathEndX, &m_fPathEndY}) {
    *field = in.Float();
  }
  m_nStartDelay = in.Int();
  m_nStartDelayLeft = std::max(in.Int(), 0);
  m_bPathStarted = in.Flag();
  m_bArrived = in.Flag();
  m_bHideWhenArrived = in.Flag();
  m_nTransparency = in.Int();
  m_nTransparencyRange = in.Int();
  in.Run([this](const uint8_t* ptr, const uint8_t* end) {
    return m_Mover.Load(ptr, static_cast<size_t>(end - ptr));
  });
  char setName[kImageSetNameSize];
  in.Bytes(setName, kImageSetNameSize);
  setName[kImageSetNameSize - 1] = 0;
  // A name that is no longer found gives no image set, yet does not make the read fail.
  m_pImageSet = std::strcmp(setName, "NONE") != 0 ? DederFindImageSet(setName) : nullptr;
  return in.Ok() && m_nTransparency >= 0 && m_nTransparency <= 255 &&
         AllFinite({m_fX, m_fY, m_fMoveSpeed, m_fScaleSpeed, m_fScaleMin, m_fScaleMax,
                    m_fRotationSpeed, m_fScale, m_fRotation, m_fPathStartX, m_fPathStartY,
                    m_fPathEndX, m_fPathEndY, m_Mover.m_fX, m_Mover.m_fY, m_Mover.m_fTargetX,
                    m_Mover.m_fTargetY, m_Mover.m_fSpeed});
}

const uint8_t* CDederBase::Restore(const uint8_t* ptr, const uint8_t* end) {
  FreeSprite();
  SaveReader in(ptr, end);
  if (!ReadFields(in)) {
    return nullptr;
  }
  // The result is ignored on purpose of reading on: a deder without a sprite still consumes its
  // block, and the caller gets the position after it.
  CreateSprite();
  return in.End();
}
