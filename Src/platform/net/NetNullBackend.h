#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// One thing a scripted transfer reports.
struct NetScriptEvent {
  enum class Kind { kConnected, kRequestSent, kBodyWritten, kStatusLine, kData, kDone, kFail };
  Kind eKind = Kind::kDone;
  long nValue = 0;
  std::string sText;

  static NetScriptEvent Connected() { return {Kind::kConnected, 0, {}}; }
  static NetScriptEvent RequestSent() { return {Kind::kRequestSent, 0, {}}; }
  static NetScriptEvent BodyWritten() { return {Kind::kBodyWritten, 0, {}}; }
  static NetScriptEvent StatusLine(long status) { return {Kind::kStatusLine, status, {}}; }
  static NetScriptEvent Data(std::string bytes) { return {Kind::kData, 0, std::move(bytes)}; }
  static NetScriptEvent Done() { return {Kind::kDone, 0, {}}; }
  static NetScriptEvent Fail(long error, std::string reason) {
    return {Kind::kFail, error, std::move(reason)};
  }
};

// What one transfer does: the events each poll delivers, in order. Polls past the end deliver
// nothing, so a script that stops early leaves its transfer waiting.
struct NetScript {
  std::vector<std::vector<NetScriptEvent>> Polls;
};

// What a scripted transfer was asked to send.
struct NetSentRequest {
  std::string sHost;
  std::string sPath;
  std::string sBody;
};

// Stands in for the network: transfers made while it is installed take their scripts from it, in
// the order they start. A transfer that starts with no script left waits for ever.
class CNetNullBackend {
public:
  void Push(NetScript script);
  // The next transfers that are made fail to be made (or to take their callbacks).
  void FailNextCreate(bool fail);
  void FailNextCallback(bool fail);

  int GetTransfersMade();
  int GetTransfersLive();
  std::vector<NetSentRequest> GetSent();

  // Used by the scripted transfers.
  bool TakeCreateFailure();
  bool TakeCallbackFailure();
  NetScript TakeScript(NetSentRequest sent);
  void TransferGone();

private:
  std::mutex m_Mutex;
  std::deque<NetScript> m_Scripts;
  std::vector<NetSentRequest> m_Sent;
  bool m_bFailCreate = false;
  bool m_bFailCallback = false;
  int m_nMade = 0;
  int m_nLive = 0;
};
