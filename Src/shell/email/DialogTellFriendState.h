#pragma once

#include <array>
#include <string>

#include "shell/editfield/DialogEditBase.h"

// The tell-a-friend form: the sender's name and address (filled in again with what was typed
// last while the program runs) and four friends' addresses. Send (or Enter) closes with
// kResultTellFriendSent and hands the form to the tell-a-friend service.
class CDialogTellFriendState : public CDialogEditBase {
public:
  static constexpr int32_t kSenderNameField = 0;
  static constexpr int32_t kSenderEmailField = 1;
  static constexpr int32_t kFirstFriendField = 2;
  static constexpr int32_t kFriendCount = 4;

  const char* GetPaneName() override { return "DIALOGS_TELLFRIEND_PANES"; }
  bool OnCreate() override;
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override;
};

// What the form holds, each text cut to 99 bytes between characters.
struct TellFriendForm {
  static constexpr size_t kMaxText = 99;
  std::string senderName;
  std::string senderEmail;
  std::array<std::string, CDialogTellFriendState::kFriendCount> recipients;
};

// The sender as last sent, for the next opening of the form.
extern TellFriendForm g_TellFriendSender;

// Remembers the sender and starts an exchange with every recipient slot in order (empty ones
// too). A form without a sender name, a sender address with '@' or any recipient with '@'
// sends nothing and is logged; a later complete form is sent. False when nothing was started.
bool SendTellAFriend(CDialogTellFriendState* dialog);
bool SendTellAFriendForm(const TellFriendForm& form);
