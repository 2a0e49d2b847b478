/*
 * Keeps the talker's timers, speech flags and panel record, and carries its state through the play
 * save. Update adds the frame time to the timers, while the speech methods compare their start and
 * end with the global game time. SaveBlock and LoadBlock must walk the same fields in the same
 * order, with the two bubble managers' blocks after them. Sprites are not saved: a load that
 * succeeds makes them again by id.
 */
#include "presentation/talker/Talker.h"

#include <cstring>

#include "app/gui/ZanGui.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/talker/TextCut.h"

CTalker g_Talker;

namespace {

constexpr int32_t kLeftSpriteId = 5901;
constexpr int32_t kRightSpriteId = 5902;
constexpr int32_t kPanelSpriteId = 88101;
constexpr int32_t kFirstPanelButton = 8801;
constexpr int32_t kLastPanelButton = 8818;
constexpr uint32_t kHurryMs = 100;

// The clock values are unsigned but the cursor carries signed ints; the two casts undo each other.
void Time(SaveWriter& out, uint32_t value) { out.Int(static_cast<int32_t>(value)); }
uint32_t Time(SaveReader& in) { return static_cast<uint32_t>(in.Int()); }

}  // namespace

void TalkLine::Clear() {
  // Ending the text at its first byte is enough: WriteText stops at the terminator and zeroes the
  // rest of its field.
  sText[0] = '\0';
  nValue1 = 0;
  nValue2 = 0;
}

void CTalker::Update() {
  m_nPoseTimer += g_dwFrameTime;
  if (IsSpeaking()) {
    m_nIdleTimer = 0;
  } else {
    m_nIdleTimer += g_dwFrameTime;
  }
}

bool CTalker::StartSpeech() {
  // A start or end of 0 stands for no speech set up, so both times must be stored before this
  // call.
  if (m_bSpeaking != 0 || m_nSpeechStart == 0 || m_nSpeechEnd == 0) {
    return false;
  }
  m_bSpeaking = 1;
  return true;
}

// The flag can be set ahead of the start time; until the clock gets there the talker still counts
// as idle.
bool CTalker::IsSpeaking() const { return m_bSpeaking != 0 && g_dwGameTime >= m_nSpeechStart; }

uint32_t CTalker::Hurry() {
  if (m_bSpeaking == 0) {
    return 0;
  }
  // At game time 5000 this gives 5100: an end of 8000 moves to 5100, an end of 5050 stays, and
  // 5100 is returned both times.
  const uint32_t soon = g_dwGameTime + kHurryMs;
  if (soon < m_nSpeechEnd) {
    m_nSpeechEnd = soon;
  }
  return soon;
}

// Touches neither the sprites nor the panel record; Term and ClosePanel see to those.
void CTalker::Reset() {
  m_nPresent = m_nSide = m_nPose = m_nSpare = m_nSpeechPose = m_nSpare2 = 0;
  m_nPoseTimer = m_nIdleTimer = m_nSpeechStart = m_nSpeechEnd = m_nShowAt = m_nHideAt = 0;
  m_bSpeaking = m_bShown = m_bStay = 0;
  std::memset(m_sTableName, 0, sizeof(m_sTableName));
  std::memset(m_sTalkName, 0, sizeof(m_sTalkName));
  m_Line.Clear();
  m_FirstBubbles.Reset();
  m_SecondBubbles.Reset();
}

void CTalker::KillSprites() const {
  if (m_nPresent != 0) {
    KillDynamicsById(kLeftSpriteId);
    KillDynamicsById(kRightSpriteId);
  }
}

void CTalker::Term() {
  // Must come before Reset, which zeroes the m_nPresent that KillSprites tests.
  KillSprites();
  m_Line.Clear();
  m_FirstBubbles.Term();
  m_SecondBubbles.Term();
  Reset();
}

void CTalker::RemovePanelButtons() {
  if (m_Panel.pGui == nullptr) {
    return;
  }
  for (int32_t id = kFirstPanelButton; id <= kLastPanelButton; ++id) {
    if (CZanGuiCtrl* button = m_Panel.pGui->FindCtrl(id)) {
      m_Panel.pGui->RemoveCtrl(button);
    }
  }
}

void CTalker::ClosePanel() {
  // The buttons go first, since finding them needs the GUI pointer that clearing the record drops.
  RemovePanelButtons();
  DeleteDynamicsById(kPanelSpriteId);
  m_Panel = Panel{};
}

// Seventeen ints of 4 bytes and texts of 128, 65 and 514 bytes make the 775 of kBlockSize.
void CTalker::SaveBlock(SaveWriter& out) const {
  out.Int(m_nPresent);
  out.Int(m_nSide);
  out.Int(m_nPose);
  Time(out, m_nPoseTimer);
  Time(out, m_nIdleTimer);
  out.Int(m_nSpare);
  WriteText(out, m_sTableName, kTableNameSize);
  out.Int(m_bSpeaking != 0 ? 1 : 0);
  Time(out, m_nSpeechStart);
  Time(out, m_nSpeechEnd);
  out.Int(m_nSpeechPose);
  WriteText(out, m_sTalkName, kTalkNameSize);
  out.Int(m_nSpare2);
  out.Int(m_bShown != 0 ? 1 : 0);
  out.Int(m_bStay != 0 ? 1 : 0);
  Time(out, m_nShowAt);
  Time(out, m_nHideAt);
  WriteText(out, m_Line.sText, TalkLine::kSavedTextSize);
  out.Int(m_Line.nValue1);
  out.Int(m_Line.nValue2);
}

uint8_t* CTalker::Save(uint8_t* ptr, uint8_t* end) {
  SaveWriter out(ptr, end);
  SaveBlock(out);
  out.Run([this](uint8_t* at, uint8_t* stop) { return m_FirstBubbles.Save(at, stop); });
  out.Run([this](uint8_t* at, uint8_t* stop) { return m_SecondBubbles.Save(at, stop); });
  return out.End();
}

void CTalker::LoadBlock(SaveReader& in) {
  m_nPresent = in.Int();
  m_nSide = in.Int();
  m_nPose = in.Int();
  m_nPoseTimer = Time(in);
  m_nIdleTimer = Time(in);
  m_nSpare = in.Int();
  ReadText(in, m_sTableName, kTableNameSize, kTableNameSize);
  m_bSpeaking = in.Flag() ? 1 : 0;
  m_nSpeechStart = Time(in);
  m_nSpeechEnd = Time(in);
  m_nSpeechPose = in.Int();
  ReadText(in, m_sTalkName, kTalkNameSize, kTalkNameSize);
  m_nSpare2 = in.Int();
  m_bShown = in.Flag() ? 1 : 0;
  m_bStay = in.Flag() ? 1 : 0;
  m_nShowAt = Time(in);
  m_nHideAt = Time(in);
  // The buffer holds 516 bytes but the saved field 514; passing both keeps the cursor in step with
  // SaveBlock.
  ReadText(in, m_Line.sText, TalkLine::kTextSize, TalkLine::kSavedTextSize);
  m_Line.nValue1 = in.Int();
  m_Line.nValue2 = in.Int();
}

const uint8_t* CTalker::Load(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr) {
    return nullptr;
  }
  SaveReader in(ptr, end);
  LoadBlock(in);
  in.Run([this](const uint8_t* at, const uint8_t* stop) { return m_FirstBubbles.Load(at, stop); });
  in.Run([this](const uint8_t* at, const uint8_t* stop) { return m_SecondBubbles.Load(at, stop); });
  // The fields were overwritten as they were read, so a failure found only here has to clear them
  // all, the managers included.
  if (in.End() == nullptr) {
    Reset();
    return nullptr;
  }
  RecreateSprites();
  return in.End();
}

void CTalker::RecreateSprites() {
  KillSprites();
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (dynamics == nullptr) {
    return;
  }
  const struct {
    int32_t id;
    int32_t x;
  } sprites[] = {{kLeftSpriteId, 90}, {kRightSpriteId, 940}};
  for (const auto& place : sprites) {
    if (CSprite* sprite = dynamics->CreateSpriteByLogicName("TalkerLogic", place.id, place.x, 107,
                                                             1000)) {
      // A plain pointer back to this talker, which must therefore outlive both sprites.
      sprite->m_pLogic->m_pUser = this;
    }
  }
}
