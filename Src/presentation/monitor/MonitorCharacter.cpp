/*
 * Plays a character message on three layers: the snow on C, the picture on A and the text on B.
 * The steps table decides when a state ends, Enter sets up the fades and timers of the one that
 * follows, and the base class walks between them. Merge may swap m_Request while the show runs,
 * and DrawCharacterText reads it when the text state begins or a replacement is made.
 */
#include "presentation/monitor/MonitorCharacter.h"

#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "gameplay/cue/SoundCues.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/util/ShellImages.h"

ZAN_DEFINE_CLASS_NAME(CMonitorCharacter, "CMonitorCharacter")

namespace {

// kToText and kReplaced have no row in kSteps because their entry moves on within the same call.
// Merge compares these values by size, so renumbering them changes which requests replace the
// text.
enum : int32_t {
  kSnowWait = 4,
  kPicture = 6,
  kPictureShown = 7,
  kToText = 8,
  kText = 9,
  kTextShown = 10,
  kTextLeaving = 11,
  kBlank = 5,
  kReplaced = 16,
};

constexpr int32_t kCuePan = 90;
constexpr RECT kTextRect{12, 12, 198, 132};
const TextStyle kStyle = MonitorTextStyle("MENU", 1200, 0x802, 22);

constexpr MonitorStep kSteps[] = {
    {CMonitorType::kOpening, MonitorWait::FadeC, kSnowWait},
    {kSnowWait, MonitorWait::Timer, kPicture},
    {kPicture, MonitorWait::FadeA, kPictureShown},
    {kPictureShown, MonitorWait::Timer, kToText},
    {kText, MonitorWait::FadeA, kTextShown},
    {kTextShown, MonitorWait::Timer, kTextLeaving},
    {kTextLeaving, MonitorWait::FadeB, kBlank},
    {kBlank, MonitorWait::Timer, CMonitorType::kClosing},
    {CMonitorType::kClosing, MonitorWait::FadeC, CMonitorType::kGone},
};

}  // namespace

bool CMonitorCharacter::Create() {
  const bool made = Setup(kCharacter);
  return AttachC(CLayoutItemMonitor::kSnow) && made;
}

std::span<const MonitorStep> CMonitorCharacter::Steps() const { return kSteps; }

bool CMonitorCharacter::DrawCharacterText() {
  CImage* screen = GetScreenImage(2);
  CImageSet* blanks =
      KelFindByName("GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS_BLANK", g_ZanKel.m_pImageMgr);
  CImage* blank = blanks != nullptr ? blanks->GetImage(m_Request.nDestination) : nullptr;
  if (screen != nullptr && blank != nullptr && screen->m_pTex != nullptr &&
      blank->m_pTex != nullptr) {
    // The blank wipes the former text from the screen image before the new one is drawn.
    screen->m_pTex->CopyRect(blank->m_pTex, nullptr, 0, 0);
  }
  return DrawTextOnImageFitted(kTextRect, kStyle, screen, m_Request.sText);
}

bool CMonitorCharacter::Start(const MonitorRequest& request) {
  CMonitorType::Start(request);
  PlayNamedSound("GAME_MONITOR_CHARACTER", kCuePan);
  return true;
}

void CMonitorCharacter::Enter(int32_t state) {
  switch (state) {
    case kOpening:
      ShowCharacter(m_Request.nDestination);
      FadeIn(m_C, 300);
      break;
    case kSnowWait:
      SetTimer(500);
      break;
    case kPicture:
      FadeIn(m_A, 500);
      break;
    case kPictureShown:
      SetTimer(1750);
      break;
    case kToText:
      SetState(kText);
      break;
    case kText:
      DrawCharacterText();
      FadeIn(m_B, 750);
      FadeOut(m_A, 750);
      break;
    case kTextShown:
      m_A.m_bHidden = true;
      SetTimer(10000);
      break;
    case kTextLeaving:
      FadeOut(m_B, 500);
      break;
    case kBlank:
      m_B.m_bHidden = true;
      SetTimer(500);
      break;
    case kClosing:
      FadeFromCurrent(m_C, 500);
      FadeFromCurrent(m_A, 500);
      FadeFromCurrent(m_B, 500);
      break;
    case kMerging:
      m_B.m_fTransparency = 0;
      m_A.m_bHidden = true;
      m_B.m_bHidden = false;
      SetState(kReplaced);
      break;
    case kReplaced:
      DrawCharacterText();
      SetTimer(5000);
      // Set directly rather than through SetState: entering kTextShown would put the timer back to
      // 10000 and the replacement would lose its 5000.
      m_nState = kTextShown;
      break;
    default:
      break;
  }
}

bool CMonitorCharacter::Merge(const MonitorRequest& request) {
  // kBlank is 5, so the test against kToText below would not catch it; a request taken there would
  // be stored and never drawn.
  if (IsIn(m_nState, {kClosing, kTextLeaving, kBlank, kGone})) {
    return false;
  }
  m_Request = request;
  // From kText (9) or kTextShown (10) the text is redrawn at once. Up to kToText storing the
  // request is enough, as entering kText draws whatever m_Request then holds.
  if (m_nState > kToText) {
    SetState(kMerging);
  }
  return true;
}
