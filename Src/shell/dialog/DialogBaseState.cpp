/*
 * Runs a modal in-game dialog as a state on the state stack, set up from the global g_DialogDesc,
 * which has to be filled before Init. Init builds the pane, veil and buttons in the dialog's own
 * sprite root and enters the show phase; later phase changes come in as commands through
 * OnCommand. While the pane animates, the buttons are pictures painted on it; while it is open,
 * they are live controls in screen coordinates. A closing button records its id and starts the
 * closing phase, and the closed command posts the result and pops the state.
 */
#include "shell/dialog/DialogBaseState.h"

#include <algorithm>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/kel/DisplayModes.h"
#include "shell/kel/KelRoot.h"
#include "shell/state/StateMgr.h"
#include "presentation/util/ShellImages.h"
#include "shell/common/ShellLog.h"
#include "presentation/util/ShellText.h"

// Kept outside the dialog object so that the answer can still be read once the dialog has been
// popped and deleted.
int32_t g_LastDialogButton = 0;

namespace {

constexpr const char* kMissingText = "Missing .Znf Text!!!";

// The buttons that close a dialog through the framework.
constexpr int32_t kClosingButtons[] = {kButtonResume, kButtonOk,       kButtonCancel,
                                       kButtonYes,    kButtonNo,       kButtonSend,
                                       kButtonSubmit, kButtonClose,    kButtonContinue,
                                       kButtonQuit,   kButtonNoThanks, kButtonBigOk};

// Posting rather than sending lets the current call finish first. That matters for the closed
// command, whose handler deletes the dialog.
void PostCommand(int32_t id, LPARAM lParam) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), lParam);
}

CPage* ScreenPage() { return g_ZanKel.m_pPageMgr->m_pPage1.get(); }

}  // namespace

void BlinkControl(CZanGuiCtrl* control, uint32_t forMs, uint32_t periodMs) {
  if (control == nullptr) {
    return;
  }
  control->StartBlinking(forMs, periodMs);
}

// The controls go first because their sprites were made in m_Kel. This also works after Term has
// run, since DetachLogics returns at once when there is no sprite manager.
CDialogBaseState::~CDialogBaseState() {
  m_Gui.Clear();
  DetachLogics();
  m_Kel.Free();
}

bool CDialogBaseState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  // Read once, so that setting the hourglass and putting back the arrow stay paired whatever the
  // base Init does to the description. The arrow returns before the result is tested, so a failed
  // start does not leave the hourglass.
  const bool waitCursor = g_DialogDesc.waitCursor;
  if (waitCursor) {
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  }
  const bool based = CBaseState::Init(id, a, b, c);
  if (waitCursor) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  }
  if (!based) {
    return false;
  }
  m_dwOpenTime = g_dwGameTime;
  g_LastDialogButton = 0;
  if (!m_Kel.InitChild(&g_ZanKel)) {
    LogPrintf("ERROR - The dialog %s could not start its sprite root\n", GetStateName());
    return false;
  }
  m_Gui.Init();
  // The order matters: defaults first, then the derived class may override them in OnDescribe, and
  // only then are text ids resolved, so texts added by OnDescribe are looked up too.
  CompleteDescription();
  OnDescribe(&g_DialogDesc);
  FillTexts();
  m_pPaneImages = g_ZanKel.m_pImageMgr->FindImageSet(g_DialogDesc.paneSet.c_str());
  if (m_pPaneImages == nullptr) {
    LogPrintf("ERROR - The dialog pane %s is not loaded\n", g_DialogDesc.paneSet.c_str());
    return false;
  }
  if (!CreatePaneSprites() || !OnCreate()) {
    return false;
  }
  // The buttons come after OnCreate, so it can still change the button list. The show phase comes
  // last because it paints the buttons into the pane, and buttons made later would be missing from
  // that picture.
  CreateButtons();
  SetPhase(kPhaseShow);
  return true;
}

void CDialogBaseState::CompleteDescription() {
  if (g_DialogDesc.paneSet.empty()) {
    g_DialogDesc.paneSet = GetPaneName();
  }
  // Frame 0 counts as not set. It is the clean picture that RedrawPane copies from, while the
  // chosen frame, 1 by default, is the canvas that gets painted.
  if (g_DialogDesc.paneFrame == 0) {
    g_DialogDesc.paneFrame = 1;
  }
  if (g_DialogDesc.resultCommand == 0) {
    g_DialogDesc.resultCommand = GetDefaultCommand();
  }
}

// Style number 0 leaves the block's own style alone, and a text given directly wins over its text
// id. An id that cannot be found is passed the fallback text. The count is clamped, so a textCount
// beyond kMaxTexts cannot run past the array.
void CDialogBaseState::FillTexts() {
  const int32_t count = std::clamp(g_DialogDesc.textCount, 0, DialogDesc::kMaxTexts);
  for (int32_t i = 0; i < count; ++i) {
    DialogTextDesc& block = g_DialogDesc.texts[i];
    if (block.styleNo != 0) {
      GetDialogTextStyle(block.styleNo, &block.style);
    }
    if (block.text.empty() && !block.textId.empty()) {
      block.text = LocalizedText(block.textId.c_str(), kMissingText, DialogDesc::kMaxText);
    }
  }
}

bool CDialogBaseState::CreatePaneSprites() {
  CDynamicMgr* dynamics = m_Kel.m_pDynamicMgr;
  CSprite* pane = dynamics->CreateSpriteByLogicName("DialogBaseLogic", kPaneSpriteId,
                                                    g_DialogDesc.x, g_DialogDesc.y, kPaneLayer);
  if (pane == nullptr) {
    LogPrintf("ERROR - The dialog pane sprite could not be made\n");
    return false;
  }
  // The serial is kept instead of the pointer; GetDialogSprite looks the sprite up by it each
  // time.
  m_nPaneSprite = pane->GetSerial();
  // The logic keeps a bare pointer to this dialog, here and for the veil. DetachLogics must clear
  // it before the dialog goes away.
  pane->m_pLogic->m_pUser = this;
  pane->SetDrawRole(ZanDrawRole::Panel);
  BindPaneImage(pane);
  if (!g_DialogDesc.darken) {
    return true;
  }
  CSprite* veil =
      dynamics->CreateSpriteByLogicName("DialogDarkenLogic", kVeilSpriteId, 0, 0, kVeilLayer);
  if (veil == nullptr) {
    LogPrintf("ERROR - The dialog veil sprite could not be made\n");
    return false;
  }
  veil->m_pLogic->m_pUser = this;
  veil->SetDrawRole(ZanDrawRole::Veil);
  return true;
}

// Clears only the links that point to this dialog. Init may have failed before the sprite root
// existed, or Term may have freed it, hence the early return.
void CDialogBaseState::DetachLogics() {
  if (m_Kel.m_pDynamicMgr == nullptr) {
    return;
  }
  for (CDynamic* d = m_Kel.m_pDynamicMgr->GetFirst(); d != nullptr;
       d = m_Kel.m_pDynamicMgr->GetNext()) {
    if (d->m_pLogic != nullptr && d->m_pLogic->m_pUser == this) {
      d->m_pLogic->m_pUser = nullptr;
    }
  }
}

void CDialogBaseState::Term() {
  m_Gui.Clear();
  if (m_Kel.IsValid()) {
    // The links must be cut before DeleteAll, or the logics would still reach the dialog while
    // their sprites are being deleted.
    DetachLogics();
    m_Kel.m_pFixedMgr->RemoveAll();
    m_Kel.m_pDynamicMgr->DeleteAll();
  }
  m_Kel.Free();
  CBaseState::Term();
}

void CDialogBaseState::Reset() {
  m_Gui.Clear();
  ResetOwn();
  CBaseState::Reset();
}

void CDialogBaseState::ResetOwn() {
  // SetPhase ignores a change to the phase it is already in, so a dialog that is used again must
  // start from kPhaseNone for the show phase to do its work.
  m_nPhase = kPhaseNone;
  m_pPaneImages = nullptr;
  m_nPaneSprite = 0;
  m_dwOpenTime = 0;
}

// A param of 0 means that CloseWithButton puts the pressed button's id in its place; any other
// value is kept as the answer.
void CDialogBaseState::SetResult(int32_t command, int32_t param) {
  g_DialogDesc.resultCommand = command;
  g_DialogDesc.resultParam = param;
}

// Does the work of entering a phase and stores the phase only afterwards, so IsOpen still gives
// the old answer during that work. An unknown phase returns false and changes nothing. The phases
// must be gone through in order, because opening adds the pane offset to the controls and closing
// takes it away again.
bool CDialogBaseState::SetPhase(int32_t phase) {
  // Entering the open phase twice would shift the controls by the pane offset a second time.
  if (phase == m_nPhase) {
    return true;
  }
  switch (phase) {
    case kPhaseShow:
      ShowButtons();
      break;
    case kPhaseOpen:
      // The live controls take over at their screen places, and the redraw wipes their painted
      // copies off the pane so that they do not show twice.
      PlaceButtons();
      RedrawPane();
      break;
    case kPhaseClosing:
      // HideButtons first takes the controls back to pane coordinates, which ShowButtons needs to
      // paint them at the right spots.
      HideButtons();
      ShowButtons();
      break;
    case kPhaseClosed:
      PostCommand(kCmdDialogClosed, 0);
      break;
    default:
      return false;
  }
  m_nPhase = phase;
  return true;
}

// Starts again from the clean frame, so whatever was painted on the canvas before, the buttons
// included, is gone. Pictures are drawn before texts, so texts lie on top.
bool CDialogBaseState::RedrawPane() {
  CImage* canvas = GetPaneFrame();
  CImage* clean = m_pPaneImages != nullptr ? m_pPaneImages->GetImage(0) : nullptr;
  if (canvas == nullptr) {
    return false;
  }
  if (clean != nullptr && clean != canvas) {
    canvas->CopyFrom(clean);
  }
  DrawImages();
  DrawTexts();
  return true;
}

bool CDialogBaseState::DrawImages() {
  CImage* canvas = GetPaneFrame();
  if (canvas == nullptr) {
    return false;
  }
  const int32_t count = std::clamp(g_DialogDesc.imageCount, 0, DialogDesc::kMaxImages);
  for (int32_t i = 0; i < count; ++i) {
    const DialogImageDesc& entry = g_DialogDesc.images[i];
    // A picture that is not found is skipped, and the rest are still drawn.
    if (CImage* image = g_ZanKel.m_pImageMgr->GetImage(entry.imageSet.c_str(), entry.frame)) {
      canvas->BlitFrom(image, entry.x, entry.y);
    }
  }
  return true;
}

bool CDialogBaseState::DrawTexts() {
  CImage* canvas = GetPaneFrame();
  if (canvas == nullptr) {
    return false;
  }
  const int32_t count = std::clamp(g_DialogDesc.textCount, 0, DialogDesc::kMaxTexts);
  for (int32_t i = 0; i < count; ++i) {
    const DialogTextDesc& block = g_DialogDesc.texts[i];
    if (!block.text.empty()) {
      DrawTextOnImage(block.style, block.text.c_str(), canvas, block.rect);
    }
  }
  return true;
}

bool CDialogBaseState::BindPaneImage(CSprite* sprite) {
  if (sprite == nullptr || m_pPaneImages == nullptr) {
    return false;
  }
  return sprite->SetImageSet(m_pPaneImages, g_DialogDesc.paneFrame) != nullptr;
}

// Only asks for closing: the phase changes when the posted command is handled. After
// SetResult(command, 5), a press of Yes leaves the param at 5, while g_LastDialogButton becomes
// kButtonYes. With a param of 0, both hold kButtonYes.
bool CDialogBaseState::CloseWithButton(int32_t buttonId) {
  if (!IsOpen()) {
    return false;
  }
  g_LastDialogButton = buttonId;
  if (g_DialogDesc.resultParam == 0) {
    g_DialogDesc.resultParam = buttonId;
  }
  PostCommand(kCmdDialogClosing, 0);
  return true;
}

CImage* CDialogBaseState::GetPaneFrame() {
  return m_pPaneImages != nullptr ? m_pPaneImages->GetImage(g_DialogDesc.paneFrame) : nullptr;
}

int32_t CDialogBaseState::GetPaneWidth() {
  CImage* canvas = GetPaneFrame();
  return canvas != nullptr ? canvas->m_nWidth : 0;
}

int32_t CDialogBaseState::GetPaneHeight() {
  CImage* canvas = GetPaneFrame();
  return canvas != nullptr ? canvas->m_nHeight : 0;
}

CSprite* CDialogBaseState::GetDialogSprite() {
  return m_Kel.m_pDynamicMgr != nullptr ? m_Kel.m_pDynamicMgr->FindSpriteByBrand(m_nPaneSprite)
                                        : nullptr;
}

int32_t CDialogBaseState::GetX() {
  CSprite* sprite = GetDialogSprite();
  return sprite != nullptr ? sprite->m_nX : -1;
}

int32_t CDialogBaseState::GetY() {
  CSprite* sprite = GetDialogSprite();
  return sprite != nullptr ? sprite->m_nY : -1;
}

// The position is in pane coordinates, and the control starts hidden: ShowButtons paints its
// picture into the pane, and PlaceButtons later moves and reveals it. The button is deleted here
// if its creation or its adding to m_Gui fails. Its command goes to the main window and comes back
// through OnCommand.
bool CDialogBaseState::AddButton(int32_t commandId, int32_t x, int32_t y, const char* imageSet,
                                 bool disabled, uint32_t flags) {
  auto* button = new CZanGuiKelButtonCtrl();
  if (!button->CreateFromImageSetName(commandId, x, y, kButtonLayer, commandId, &m_Kel, imageSet,
                                      flags)) {
    delete button;
    return false;
  }
  if (disabled) {
    button->m_dwFlags |= CZanGuiCtrl::kDisabled;
  }
  button->m_dwFlags |= CZanGuiCtrl::kHidden | CZanGuiCtrl::kOwned;
  button->SetTargetWindow(g_hWnd);
  if (!m_Gui.AddCtrl(button)) {
    delete button;
    return false;
  }
  return true;
}

bool CDialogBaseState::CreateButtons() {
  const int32_t count = std::clamp(g_DialogDesc.buttonCount, 0, DialogDesc::kMaxButtons);
  for (int32_t i = 0; i < count; ++i) {
    const DialogButtonDesc& b = g_DialogDesc.buttons[i];
    // A button that cannot be made is left out, and the others are still created.
    AddButton(b.commandId, b.x, b.y, b.imageSet.c_str(), b.disabled, b.flags);
  }
  return true;
}

// Valid only while the controls are in pane coordinates, that is before PlaceButtons or after
// HideButtons. The controls themselves stay hidden, so that only their painted copies travel with
// the moving pane.
bool CDialogBaseState::ShowButtons() {
  RedrawPane();
  CImage* canvas = GetPaneFrame();
  const int32_t count = std::min(m_Gui.GetCount(), CZanGui::kMaxCtrls);
  for (int32_t i = 0; i < count; ++i) {
    CZanGuiCtrl* control = m_Gui.GetAt(i);
    if (control != nullptr) {
      control->DrawTo(canvas, control->m_nCentreX, control->m_nCentreY);
      control->m_dwFlags |= CZanGuiCtrl::kHidden;
    }
  }
  return true;
}

// With the pane sprite at (400, 300) and a hot spot of (150, 100), the offset is (250, 200). A
// control at (50, 40) in the pane then belongs at (300, 240) on the screen.
bool CDialogBaseState::PaneOffset(int32_t* dx, int32_t* dy) {
  CSprite* sprite = GetDialogSprite();
  CImage* canvas = GetPaneFrame();
  if (sprite == nullptr || canvas == nullptr) {
    return false;
  }
  *dx = sprite->m_nX - canvas->m_nHotSpotX;
  *dy = sprite->m_nY - canvas->m_nHotSpotY;
  return true;
}

bool CDialogBaseState::MoveButtons(int32_t dx, int32_t dy, bool hidden) {
  const int32_t count = std::min(m_Gui.GetCount(), CZanGui::kMaxCtrls);
  for (int32_t i = 0; i < count; ++i) {
    CZanGuiCtrl* control = m_Gui.GetAt(i);
    if (control == nullptr) {
      continue;
    }
    control->SetCentre(control->m_nCentreX + dx, control->m_nCentreY + dy, true);
    if (hidden) {
      control->m_dwFlags |= CZanGuiCtrl::kHidden;
    } else {
      control->m_dwFlags &= ~CZanGuiCtrl::kHidden;
    }
  }
  return true;
}

bool CDialogBaseState::PlaceButtons() {
  int32_t dx = 0;
  int32_t dy = 0;
  return PaneOffset(&dx, &dy) && MoveButtons(dx, dy, false);
}

// The exact reverse of PlaceButtons, so the pane must not have moved in between, or the controls
// would not return to their old pane places. If the pane sprite or canvas is gone, nothing is
// moved or hidden.
bool CDialogBaseState::HideButtons() {
  int32_t dx = 0;
  int32_t dy = 0;
  return PaneOffset(&dx, &dy) && MoveButtons(-dx, -dy, true);
}

// For a single control laid out in pane coordinates while the dialog is already open. Its hidden
// flag is left as it is, and calling this twice would shift the control twice.
bool CDialogBaseState::PlaceControl(CZanGuiCtrl* control) {
  int32_t dx = 0;
  int32_t dy = 0;
  if (control == nullptr || !PaneOffset(&dx, &dy)) {
    return false;
  }
  control->SetCentre(control->m_nCentreX + dx, control->m_nCentreY + dy, true);
  return true;
}

bool CDialogBaseState::OnCommand(int32_t, int32_t id, LPARAM lParam) {
  switch (id) {
    case kCmdDialogSetPhase:
      SetPhase(static_cast<int32_t>(lParam));
      return true;
    case kCmdDialogClosing:
      // Several closing commands can be queued; only the first finds the dialog open, and the
      // others do nothing.
      if (IsOpen()) {
        SetPhase(kPhaseClosing);
      }
      return true;
    case kCmdDialogClosed: {
      const int32_t command = g_DialogDesc.resultCommand;
      const int32_t param = g_DialogDesc.resultParam;
      // Posted before the pop, but handled only after this method has returned, so the receiver
      // runs when the dialog is already gone.
      PostCommand(command, param);
      // Puts the game clock back to the moment of opening, so time spent in the dialog does not
      // count. Zero means that no time was recorded.
      if (m_dwOpenTime != 0) {
        g_dwGameTime = m_dwOpenTime;
      }
      // The pop deletes this dialog: nothing of it may be touched after.
      g_StateMgr.PopState();
      return true;
    }
    default:
      break;
  }
  // Other ids are answered with false, as not handled here.
  if (std::find(std::begin(kClosingButtons), std::end(kClosingButtons), id) ==
      std::end(kClosingButtons)) {
    return false;
  }
  // A second press queued before the first closed the dialog confirms nothing twice.
  if (IsOpen()) {
    // The hooks run before CloseWithButton, so a result they set with SetResult is in place when
    // the closing starts. The other closing buttons call no hook.
    if (id == kButtonOk || id == kButtonBigOk) {
      OnOk();
    } else if (id == kButtonCancel) {
      OnCancel();
    }
  }
  CloseWithButton(id);
  return true;
}

// Keys are reported as handled in every phase. Escape and Enter take the same way as a press of
// Cancel or OK, even if the dialog shows no such button, unless the description turns them off.
bool CDialogBaseState::OnKeyDown(WPARAM wParam, LPARAM) {
  if (!IsOpen()) {
    return true;
  }
  if (wParam == VK_ESCAPE && !g_DialogDesc.noEscape) {
    SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kButtonCancel), 0);
  } else if (wParam == VK_RETURN && !g_DialogDesc.noEnter) {
    SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kButtonOk), 0);
  }
  return true;
}

// As with the two button handlers below, the event reaches the controls only in the open phase but
// is reported as handled in any case.
bool CDialogBaseState::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  if (IsOpen()) {
    m_Gui.OnMouseMove(wParam, x, y);
  }
  return true;
}

bool CDialogBaseState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  if (IsOpen()) {
    m_Gui.OnLButtonDown(wParam, x, y);
  }
  return true;
}

bool CDialogBaseState::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  if (IsOpen()) {
    m_Gui.OnLButtonUp(wParam, x, y);
  }
  return true;
}

bool CDialogBaseState::Update() {
  m_Gui.Update();
  Render();
  return true;
}

// The drawing methods use m_Kel's managers without further tests, so each of them must ask here
// first.
bool CDialogBaseState::CanDraw() {
  return IsKelUp() && m_Kel.IsValid() && !g_bDisplayChanging;
}

// Paints from back to front: the background, the sprites of the screen beneath, then the dialog's
// own. Only the dialog's sprites are updated, which keeps the screen beneath frozen.
void CDialogBaseState::Render() {
  if (!CanDraw()) {
    return;
  }
  g_ZanKel.BeginFrame();
  g_ZanKel.m_pFixedMgr->DrawAndFlush(ScreenPage(), g_ZanKel.m_pPageMgr->m_pPage2.get());
  g_ZanKel.DrawBackgroundPage();
  g_ZanKel.m_pDynamicMgr->Draw(ScreenPage());
  m_Kel.m_pDynamicMgr->Update(true);
  m_Kel.m_pDynamicMgr->Draw(ScreenPage());
  EndKelFrame();
}

// Draws the same layers as Render but updates no sprites, so extra paint requests do not speed up
// the pane's animation.
bool CDialogBaseState::OnPaint() {
  if (!CanDraw()) {
    return false;
  }
  g_ZanKel.BeginFrame();
  g_ZanKel.DrawBackgroundPage();
  g_ZanKel.m_pDynamicMgr->Draw(ScreenPage());
  m_Kel.m_pDynamicMgr->Draw(ScreenPage());
  EndKelFrame();
  return true;
}

bool CDialogBaseState::OnRePaint(int flag) {
  // The state beneath repaints first, so that the dialog ends up on top. The cast gives null when
  // there is no suspended state or it is of another kind.
  if (auto* under = dynamic_cast<CBaseState*>(g_StateMgr.GetSuspendedState())) {
    under->OnRePaint(flag);
  }
  if (!CanDraw()) {
    return false;
  }
  g_ZanKel.BeginFrame();
  g_ZanKel.DrawBackgroundPage();
  m_Kel.m_pDynamicMgr->Draw(ScreenPage());
  EndKelFrame();
  return true;
}
