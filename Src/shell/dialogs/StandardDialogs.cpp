/*
 * Opens the game's dialogs by filling a DialogDesc, or by handing ready-made texts and buttons to
 * the generic openers. The in-game openers first refuse if a state is already suspended, then
 * prepare what the dialog will read, such as the help page or the tip record, and call
 * OpenDialogDesc last. Their return value tells only whether the dialog opened; the player's
 * answer comes later as a command.
 */
#include "shell/dialogs/StandardDialogs.h"

#include <algorithm>
#include <string>

#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringFormatter.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/links/GameplayLinks.h"
#include "platform/win32/UrlLauncher.h"
#include "platform/win32/WinCursor.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/dialogs/DialogHelpState.h"
#include "shell/dialogs/DialogTipState.h"
#include "shell/common/GameGlobals.h"
#include "shell/state/StateMgr.h"
#include "presentation/util/ShellText.h"

namespace {

constexpr const char* kLogoHeader = "GAME_DIALOGS_HEADERS_LOGO";
constexpr int32_t kHelpState = 64;
constexpr int32_t kTipState = 67;
constexpr int32_t kDestState = 68;
constexpr int32_t kModeState = 69;
constexpr size_t kMaxUrl = 255;
// How long the desktop's opener may take to report a failure.
constexpr uint32_t kOpenerVerdictMs = 3000;
constexpr RECT kTipTextRect{10, 38, 370, 145};

// A suspended state is taken as the sign that a dialog is on top of it.
bool DialogIsOpen() { return g_StateMgr.GetSuspendedState() != nullptr; }

// Version filled into MSG_ABOUT.
std::string AboutText() {
  const std::string format = LocalizedText("MSG_ABOUT", "", 512);
  CZanNamedVars vars;
  const CZanString version(g_sVersion.c_str());
  vars.AddString("Version", &version);
  const CZanString source(format.c_str());
  CZanString filled;
  ZanStringFormatter::Format(&source, &vars, nullptr, &filled);
  // The buffer is oversized for the conversion, then cut at the first null character. If the
  // conversion fails, the unfilled pattern is shown instead, and the filled text is limited to
  // 512.
  std::string text(2048, '\0');
  if (!filled.ToUtf8(text.data(), static_cast<int32_t>(text.size()))) {
    return format;
  }
  text.resize(std::char_traits<char>::length(text.c_str()));
  return std::string(CutUtf8(text, 512));
}

}  // namespace

bool ShowLogoMessage(bool darken, int32_t resultParam, const char* text) {
  return ShowGenericDialog(nullptr, text, true, kLogoHeader, 1, kCmdDialogAnswered, resultParam,
                           kButtonOk, 0, darken);
}

bool ShowQuitConfirmDialog() {
  return ShowImageHeaderDialog("MSG_QUITCONFIRMATION_PLAY", "GAME_DIALOGS_HEADERS_QUITCONFIRMATION",
                               kAnswerQuitConfirm, kButtonYes, kButtonNo, true);
}

bool ShowAboutDialog() {
  const std::string text = AboutText();
  return ShowGenericDialog(nullptr, text.c_str(), true, kLogoHeader, 1, 0, kButtonOk, kButtonOk,
                           0, true);
}

bool OpenWebLink(const char* url) {
  if (url == nullptr || url[0] == '\0') {
    return false;
  }
  const std::string link(CutUtf8(url, kMaxUrl));
  if (LaunchUrlHandlerChecked(link.c_str(), kOpenerVerdictMs)) {
    return true;
  }
  // The result stays false even when this message opens: it tells whether the link was launched,
  // not whether a dialog was shown.
  ShowImageHeaderDialog("ZNS_ERROR_CANTLAUNCHWEBLINK", kLogoHeader, kAnswerMessage, kButtonOk, 0,
                        false);
  return false;
}

bool OpenHelpDialog() {
  if (DialogIsOpen()) {
    return false;
  }
  // The last page among the first ones that shows the first picture: the start of the help.
  const int32_t searched = g_PlayMode == kPlayModeRelax ? 6 : 11;
  // The loop runs on after a match, so with the first picture on pages 1 and 4, for example, page
  // 4 wins. With no match g_nHelpPage keeps its earlier value. It is set before opening so that
  // the dialog can start from it.
  for (int32_t page = 1; page <= searched; ++page) {
    if (HelpPageFrame(g_PlayMode, page) == 1) {
      g_nHelpPage = page;
    }
  }
  DialogDesc description;
  description.stateId = kHelpState;
  description.darken = true;
  return OpenDialogDesc(description);
}

bool OpenDestinationsDialog(int32_t frame) {
  if (DialogIsOpen()) {
    return false;
  }
  DialogDesc description;
  description.stateId = kDestState;
  description.paneFrame = frame;
  description.darken = true;
  // The wait cursor covers the time spent opening, and the arrow comes back whether or not the
  // dialog opened.
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const bool opened = OpenDialogDesc(description);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return opened;
}

bool OpenModeSelectDialog() {
  DialogDesc description;
  description.stateId = kModeState;
  description.darken = true;
  // Here the wait cursor is requested through the description, not set around the call as in
  // OpenDestinationsDialog.
  description.waitCursor = true;
  return OpenDialogDesc(description);
}

bool ShowTipDialog(const char* tipTextId, const uint8_t* tipRecord, int32_t x, int32_t y) {
  // Refusing comes before the shared record is touched, so a tip already on screen keeps its arrow
  // list.
  if (DialogIsOpen() || g_GameplayLinks.playInput->IsGrabberBusy()) {
    return false;
  }
  DialogDesc description;
  description.stateId = kTipState;
  description.x = x;
  description.y = y;
  // Clearing first keeps the previous tip's arrows out when tipRecord is null. Otherwise the full
  // 900 bytes are read, so a shorter buffer must not be passed.
  g_TipDialogRecord.fill(0);
  if (tipRecord != nullptr) {
    std::copy_n(tipRecord, kTipRecordSize, g_TipDialogRecord.begin());
  }
  const std::string text =
      LocalizedText(tipTextId, "No tip text found but good luck!", DialogDesc::kMaxText);
  AddDialogText(text.c_str(), &description, 6, kTipTextRect);
  // CDialogTipState::SetPhase hides and restores this picture by setting the image count to 0 and
  // 1, so it must stay the only image here.
  AddDialogImage("GAME_TIPS_GEARS", &description, 25, 20);
  return OpenDialogDesc(description);
}
