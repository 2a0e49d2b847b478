/*
 * Holds a set of bubble shapes, their text style and the last text with its arguments, and moves
 * them in and out of a saved game. Load empties everything, reads the block and only then makes
 * the display sprite, whose logic points back at the manager. A failed read empties the manager
 * again, so no half-read shapes remain. Save and SaveShape write in the same order as LoadBlock
 * and LoadShape read.
 */
#include "presentation/talker/BubbleMgrBase.h"

#include <cstring>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/talker/TextCut.h"

namespace {

constexpr int32_t kDisplaySpriteId = 7301;
constexpr int32_t kDisplayLayer = 1000;
constexpr const char* kDisplayLogic = "BubbleDisplayLogic";

}  // namespace

void CBubbleMgrBase::Term() {
  // Comes before Reset, which zeroes the handle without deleting the sprite and would leave it
  // orphaned.
  RemoveDisplaySprite();
  for (auto& shape : m_Shapes) {
    shape.reset();
  }
  Reset();
}

void CBubbleMgrBase::Reset() {
  m_nCount = 0;
  m_nCurrent = -1;
  m_nDisplaySprite = 0;
  m_nContext = 0;
  ClearLastText();
  for (auto& shape : m_Shapes) {
    shape.reset();
  }
  m_TextStyle.fill(0);
}

void CBubbleMgrBase::ClearLastText() {
  std::memset(m_sLastText, 0, sizeof(m_sLastText));
  m_Last = LastArgs{};
}

void CBubbleMgrBase::SaveShape(SaveWriter& out, const Shape& shape) {
  for (const int32_t value : {shape.nX, shape.nY, shape.nLeft, shape.nTop, shape.nRight,
                              shape.nBottom}) {
    out.Int(value);
  }
  WriteText(out, shape.sImageSet, kImageSetNameSize);
  out.Int(shape.nButtonKind);
  out.Int(shape.nMeasure);
}

uint8_t* CBubbleMgrBase::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  out.Int(m_nCount);
  out.Int(m_nCurrent);
  out.Int(m_nContext);
  out.Bytes(m_TextStyle.data(), kTextStyleSize);
  WriteText(out, m_sLastText, kLastTextSize);
  for (const int32_t value : {m_Last.nX, m_Last.nY, m_Last.nValue, m_Last.nButtonKind,
                              m_Last.nCommandId, m_Last.nContext}) {
    out.Int(value);
  }
  for (int32_t i = 0; i < m_nCount; ++i) {
    if (m_Shapes[i] != nullptr) {
      SaveShape(out, *m_Shapes[i]);
    }
  }
  return out.End();
}

void CBubbleMgrBase::LoadShape(SaveReader& in, Shape& shape) {
  for (int32_t* value : {&shape.nX, &shape.nY, &shape.nLeft, &shape.nTop, &shape.nRight,
                         &shape.nBottom}) {
    *value = in.Int();
  }
  ReadText(in, shape.sImageSet, kImageSetNameSize, kImageSetNameSize);
  shape.nButtonKind = in.Int();
  shape.nMeasure = in.Int();
}

bool CBubbleMgrBase::LoadBlock(SaveReader& in) {
  const int32_t count = in.Int();
  // Bounds the index into m_Shapes before anything is stored.
  if (count < 0 || count > kMaxShapes) {
    return false;
  }
  m_nCurrent = in.Int();
  m_nContext = in.Int();
  in.Bytes(m_TextStyle.data(), kTextStyleSize);
  ReadText(in, m_sLastText, kLastTextSize, kLastTextSize);
  for (int32_t* value : {&m_Last.nX, &m_Last.nY, &m_Last.nValue, &m_Last.nButtonKind,
                         &m_Last.nCommandId, &m_Last.nContext}) {
    *value = in.Int();
  }
  // Asks for the bytes of all the shapes at once, so a short block is refused before any is
  // allocated.
  if (!in.Holds(count, kShapeSize)) {
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    m_Shapes[i] = std::make_unique<Shape>();
    LoadShape(in, *m_Shapes[i]);
  }
  m_nCount = count;
  return in.Ok();
}

const uint8_t* CBubbleMgrBase::Load(const uint8_t* ptr, const uint8_t* end) {
  // Tested before Term, so a null block leaves the present shapes alone.
  if (ptr == nullptr) {
    return nullptr;
  }
  Term();
  SaveReader in(ptr, end);
  if (!LoadBlock(in)) {
    Term();
    return nullptr;
  }
  // The result is not checked: a load counts as good even without a display sprite.
  CreateDisplaySprite();
  return in.End();
}

bool CBubbleMgrBase::CreateDisplaySprite() {
  RemoveDisplaySprite();
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  CSprite* sprite = dynamics != nullptr ? dynamics->CreateSpriteByLogicName(
                                              kDisplayLogic, kDisplaySpriteId, 0, 0, kDisplayLayer)
                                        : nullptr;
  if (sprite == nullptr) {
    return false;
  }
  // The sprite's logic now refers to this manager, so the sprite has to be removed before the
  // manager goes.
  sprite->m_pLogic->m_pUser = this;
  m_nDisplaySprite = sprite->GetSerial();
  return true;
}

void CBubbleMgrBase::RemoveDisplaySprite() {
  // Zero means no sprite; clearing the handle makes a second call do nothing.
  if (m_nDisplaySprite != 0) {
    DeleteSpriteByHandle(m_nDisplaySprite);
    m_nDisplaySprite = 0;
  }
}
