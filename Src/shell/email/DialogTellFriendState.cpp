/*
 * Collects the tell-a-friend form and starts an exchange with the service. OnCreate builds six
 * fields from a table, OnCommand reads them back through SendTellAFriend, and SendTellAFriendForm
 * checks and sends the result. The sender's details live on in g_TellFriendSender, which prefills
 * the next dialog.
 */
#include "shell/email/DialogTellFriendState.h"

#include <algorithm>

#include "online/tellafriend/ZanTellAFriend.h"
#include "online/tellafriend/ZanTellAFriendMgr.h"
#include "presentation/util/ShellText.h"
#include "shell/build/BuildParameters.h"
#include "shell/build/GameInfoFiles.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/common/GameGlobals.h"
#include "shell/settings/GameSettings.h"
#include "shell/common/ShellLog.h"

// SendTellAFriendForm fills in just the two sender texts here and leaves the recipients alone.
TellFriendForm g_TellFriendSender;

namespace {

constexpr const char* kTellFriendGameName = "VirezaduVuvuziv";

struct FieldPlace {
  int32_t id;
  int32_t x;
  int32_t y;
};

// Two columns (x 227 and 639) by three rows. The ids must match the dialog's constants: 0 and 1
// are the sender's name and address, 2 to 5 the four friends.
constexpr FieldPlace kFields[] = {{0, 227, 178}, {1, 639, 178}, {2, 227, 257},
                                  {3, 639, 257}, {4, 227, 336}, {5, 639, 336}};

bool HasAt(const std::string& text) { return text.find('@') != std::string::npos; }

// A field that cannot be found reads as empty, so it counts as not filled in.
std::string FieldText(CDialogTellFriendState* dialog, int32_t id) {
  const EditField* field = dialog->FindFieldById(id);
  return field != nullptr ? std::string(CutUtf8(field->text, TellFriendForm::kMaxText))
                          : std::string();
}

// One recipient with an '@' is enough; the other slots may be empty or hold anything.
bool IsComplete(const TellFriendForm& form) {
  return !form.senderName.empty() && HasAt(form.senderEmail) &&
         std::any_of(form.recipients.begin(), form.recipients.end(), HasAt);
}

}  // namespace

bool CDialogTellFriendState::OnCreate() {
  AddDialogButtons(&g_DialogDesc, kButtonSend, kButtonCancel, 0);
  for (const FieldPlace& place : kFields) {
    const char* text = place.id == kSenderNameField    ? g_TellFriendSender.senderName.c_str()
                       : place.id == kSenderEmailField ? g_TellFriendSender.senderEmail.c_str()
                                                       : "";
    if (AddField(place.x, place.y, place.id, text) == nullptr) {
      return false;
    }
  }
  return true;
}

bool CDialogTellFriendState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id != kButtonOk && id != kButtonSend) {
    return CDialogEditBase::OnCommand(code, id, lParam);
  }
  if (IsOpen()) {
    // The fields are read before the dialog closes. The result is set whether or not the form
    // could be sent, as the answer of SendTellAFriend is not used.
    SetResult(kResultTellFriendSent, 0);
    SendTellAFriend(this);
    CloseWithButton(id);
  }
  return true;
}

bool SendTellAFriend(CDialogTellFriendState* dialog) {
  TellFriendForm form;
  form.senderName = FieldText(dialog, CDialogTellFriendState::kSenderNameField);
  form.senderEmail = FieldText(dialog, CDialogTellFriendState::kSenderEmailField);
  for (int32_t i = 0; i < CDialogTellFriendState::kFriendCount; ++i) {
    // Slot i comes from field 2 + i, so slot 3 is the field with id 5.
    form.recipients[static_cast<size_t>(i)] =
        FieldText(dialog, CDialogTellFriendState::kFirstFriendField + i);
  }
  return SendTellAFriendForm(form);
}

bool SendTellAFriendForm(const TellFriendForm& form) {
  // Remembered before the form is checked, so an incomplete form also prefills the next dialog.
  g_TellFriendSender.senderName = form.senderName;
  g_TellFriendSender.senderEmail = form.senderEmail;
  // The service comes up with the first form handed over, complete or not.
  if (!g_TellAFriendMgr.IsInitialised()) {
    // The host is set ahead of Init, while the service is still down.
    g_TellAFriendMgr.SetServiceHost(g_BuildParams.sTellFriendServer.c_str());
    g_TellAFriendMgr.Init();
  }
  if (!IsComplete(form)) {
    LogPrintf("Tell a friend: the form needs a name, the sender's address and a friend's "
              "address; nothing was sent.\n");
    return false;
  }
  // Asked again because the Init above may not have brought the service up.
  CZanTellAFriend* exchange =
      g_TellAFriendMgr.IsInitialised() ? g_TellAFriendMgr.Create() : nullptr;
  if (exchange == nullptr) {
    LogPrintf("Tell a friend: the service is not available; nothing was sent.\n");
    return false;
  }
  exchange->SetGameName(kTellFriendGameName);
  exchange->SetVersion(g_sVersionStamped.c_str());
  exchange->SetInstallGuid(g_Options.sAppGuid.c_str());
  exchange->SetLanguage(g_sLanguage.empty() ? "english" : g_sLanguage.c_str());
  exchange->SetRegion(g_sRegion.empty() ? "northamerica" : g_sRegion.c_str());
  exchange->SetSenderEmail(form.senderEmail.c_str());
  exchange->SetSenderName(form.senderName.c_str());
  // Empty slots are passed on as well, so the exchange gets four recipients in field order.
  for (const std::string& recipient : form.recipients) {
    exchange->AddRecipient(recipient.c_str());
  }
  return exchange->StartComm();
}
