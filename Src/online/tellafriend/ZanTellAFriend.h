#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "foundation/collection/ZanCollectionList.h"
#include "foundation/object/ZanObject.h"
#include "foundation/string/ZanString.h"
#include "online/http/ZanHTTPPost.h"
#include "online/serverpost/ZanServerPost.h"

class CZanTellAFriendMgr;

// One recommendation of the game to up to four addresses, in two steps: a scrambled check post
// asks the service whether it takes messages and which host to send them to, then a plain post
// to that host carries the sender, the recipients and the game's details. Owned by the manager's
// list, which discards it once it has ended.
class CZanTellAFriend : public CZanObject {
public:
  static constexpr int32_t kStateNew = 1;
  static constexpr int32_t kStateChecking = 2;
  static constexpr int32_t kStateSending = 3;
  static constexpr int32_t kStateEnded = 5;
  static constexpr int32_t kStateCancelled = 6;
  static constexpr size_t kCheckBodySize = 1024;
  static constexpr size_t kSendBodySize = 4096;
  static constexpr size_t kReplySize = 4096;

  explicit CZanTellAFriend(CZanTellAFriendMgr* mgr) : m_pMgr(mgr) {}
  ~CZanTellAFriend() override;

  ZAN_DECLARE_CLASS_NAME();

  void AddRecipient(const char* address);
  bool StartComm();
  // One step; true while waiting or after a step that went well.
  bool Update();
  void Cancel();
  int32_t GetState();

  // The details the dialog fills in, as UTF-8 text.
  void SetSenderEmail(const char* text) { SetText(m_sSenderEmail, text); }
  void SetSenderName(const char* text) { SetText(m_sSenderName, text); }
  void SetVersion(const char* text) { SetText(m_sVersion, text); }
  void SetInstallGuid(const char* text) { SetText(m_sInstallGuid, text); }
  void SetLanguage(const char* text) { SetText(m_sLanguage, text); }
  void SetRegion(const char* text) { SetText(m_sRegion, text); }
  void SetGameName(const char* text) { SetText(m_sGameName, text); }

private:
  void SetText(CZanString& field, const char* text);
  bool UpdateChecking();
  bool UpdateSending();
  bool StartSending();
  void EndChecking();
  void AppendGameDetails(std::string& body) const;
  bool BuildCheckBody();
  bool BuildSendBody();
  void Log(const char* text);

  std::recursive_mutex m_Lock;
  int32_t m_nState = kStateNew;
  CZanString m_sSenderEmail;
  CZanString m_sSenderName;
  CZanCollectionList m_Recipients;
  CZanServerPost m_ServerPost;
  ZanServerPostHandle m_hCheckRequest;
  CZanHTTPPost m_HTTPPost;
  char m_szCheckBody[kCheckBodySize] = {};
  char m_szSendBody[kSendBodySize] = {};
  char m_szReply[kReplySize] = {};
  CZanString m_sVersion;
  CZanString m_sInstallGuid;
  CZanString m_sLanguage;
  CZanString m_sRegion;
  CZanString m_sGameName;
  std::string m_sSendHost;
  CZanTellAFriendMgr* m_pMgr;
};
