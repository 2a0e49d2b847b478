/*
 * Builds a dialog's description in a local variable and opens the dialog by copying it into
 * g_DialogDesc and pushing its state. The text and image-header variants look up their strings and
 * go through ShowGenericDialog, which ends in OpenDialogDesc like the plain opener. A failure
 * while the description is being built therefore leaves g_DialogDesc untouched.
 */
#include "shell/dialog/DialogOpen.h"

#include <string>

#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/state/StateMgr.h"
#include "presentation/util/ShellText.h"

namespace {

constexpr int32_t kGenericState = 55;
constexpr RECT kHeaderRect{19, 16, 471, 85};
// RECT holds left, top, right and bottom, so the body gets 440 by 248 pixels of the pane.
constexpr RECT kBodyRect{25, 120, 465, 368};
constexpr int32_t kHeaderImageX = 252;
constexpr int32_t kHeaderImageY = 83;

bool DialogIsOpen() { return g_StateMgr.GetSuspendedState() != nullptr; }

std::string Text(const char* id, const char* def) {
  return LocalizedText(id, def, DialogDesc::kMaxText);
}

}  // namespace

bool OpenDialog(int32_t stateId, bool darken) {
  DialogDesc description;
  description.stateId = stateId;
  description.darken = darken;
  return OpenDialogDesc(description);
}

bool OpenDialogDesc(const DialogDesc& description) {
  // This test must precede the copy, because an open dialog is still using g_DialogDesc.
  if (DialogIsOpen()) {
    return false;
  }
  g_DialogDesc = description;
  return g_StateMgr.PushState(description.stateId, 0, 0, 0);
}

bool ShowGenericDialog(const char* headerText, const char* bodyText, bool useHeaderImage,
                       const char* headerImageSet, int32_t headerFrame, int32_t resultCommand,
                       int32_t resultParam, int32_t button1, int32_t button2, bool darken) {
  if (bodyText == nullptr) {
    return false;
  }
  DialogDesc description;
  description.stateId = kGenericState;
  description.paneSet = "GAME_DIALOGS_PANES_GENERIC";
  description.darken = darken;
  description.resultCommand = resultCommand;
  description.resultParam = resultParam;
  // With a header image requested, headerText is ignored, and a null image set fails the whole
  // call.
  if (useHeaderImage) {
    if (headerImageSet == nullptr ||
        !AddDialogImage(headerImageSet, &description, kHeaderImageX, kHeaderImageY)) {
      return false;
    }
    // AddDialogImage has set frame 1; index 0 is right because the description is new and this is
    // its first picture.
    description.images[0].frame = headerFrame;
  } else if (headerText != nullptr && headerText[0] != '\0') {
    AddDialogText(headerText, &description, 3, kHeaderRect);
  }
  AddDialogText(bodyText, &description, 1, kBodyRect);
  // Two zero button ids, or a pane frame that is not loaded, make AddDialogButtons fail, and the
  // dialog is then not opened.
  return AddDialogButtons(&description, button1, button2, 0) && OpenDialogDesc(description);
}

bool ShowTextDialog(const char* headerTextId, const char* bodyTextId, int32_t resultParam,
                    int32_t button1, int32_t button2) {
  const std::string header = Text(headerTextId, "Missing header znf text!!!");
  const std::string body = Text(bodyTextId, "Missing body znf text!!!");
  return ShowGenericDialog(header.c_str(), body.c_str(), false, nullptr, 0, kCmdDialogAnswered,
                           resultParam, button1, button2, true);
}

bool ShowImageHeaderDialog(const char* bodyTextId, const char* headerImageSet,
                           int32_t resultParam, int32_t button1, int32_t button2, bool darken) {
  const std::string body = Text(bodyTextId, "Missing body znf text!!!");
  return ShowGenericDialog(nullptr, body.c_str(), true, headerImageSet, 1, kCmdDialogAnswered,
                           resultParam, button1, button2, darken);
}
