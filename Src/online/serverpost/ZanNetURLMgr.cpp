/*
 * Chooses the host for each try of a post and learns from the results. GetURL goes by the earlier
 * hosts it is given: none leads to FirstTry, one to SecondTry, two to LaterTry. These steer by
 * m_nServer, the server in use, and by the hosts that MarkGood and MarkBad stored. Init has to
 * come first, because it sets the suffix that MakeHost appends.
 */
#include "online/serverpost/ZanNetURLMgr.h"

#include "foundation/util/ZanRandom.h"
#include "foundation/util/ZanTime.h"

namespace {

// Seconds from 1601-01-01 to 1970-01-01: the generator is seeded with the Unix time.
constexpr uint64_t kUnixEpochSeconds = 11644473600u;

// Hosts compared after "tryN." name the same server.
constexpr size_t kTryPrefix = 5;

}  // namespace

// A host that starts "try2.srv11." gives 2 and 11. Digits in the suffix count when fewer than two
// runs come before it.
void ZanNetURLNumbers(const std::string& host, int32_t* tryNumber, int32_t* server) {
  int32_t numbers[2] = {0, 0};
  int found = 0;
  for (size_t i = 0; i < host.size() && found < 2;) {
    if (host[i] < '0' || host[i] > '9') {
      ++i;
      continue;
    }
    int32_t value = 0;
    for (; i < host.size() && host[i] >= '0' && host[i] <= '9'; ++i) {
      // Once the value has reached 100000, further digits are dropped, so it stays at or below
      // 999999 and cannot overflow.
      value = value < 100000 ? value * 10 + (host[i] - '0') : value;
    }
    numbers[found++] = value;
  }
  *tryNumber = numbers[0];
  *server = numbers[1];
}

bool CZanNetURLMgr::Init(const char* suffix) {
  m_sSuffix = suffix != nullptr ? suffix : "";
  ZanSeedRand(static_cast<uint32_t>(GetUtcTimeSeconds() - kUnixEpochSeconds));
  m_nServer = ZanRand() % kServers + 1;
  m_Bad = {};
  m_Good = {};
  m_bInitialised = true;
  return true;
}

void CZanNetURLMgr::Term() {
  m_sSuffix.clear();
  m_Bad = {};
  m_Good = {};
  m_bInitialised = false;
}

std::string CZanNetURLMgr::MakeHost(int32_t tryNumber, int32_t server) const {
  return "try" + std::to_string(tryNumber) + ".srv" + std::to_string(server) + "." + m_sSuffix;
}

// The remembered copy keeps at most the suffix's length + 16 characters.
void CZanNetURLMgr::Remember(Remembered& slot, const std::string& host) const {
  // The longest front, "try3.srv12.", takes 11 characters, so a host from GetURL fits uncut.
  slot.sUrl = host.substr(0, m_sSuffix.size() + 16);
  ZanNetURLNumbers(slot.sUrl, &slot.nTry, &slot.nServer);
}

// Server 12 wraps round to 1.
void CZanNetURLMgr::NextServer() { m_nServer = m_nServer % kServers + 1; }

int32_t CZanNetURLMgr::BadTryOn(int32_t server) const {
  return (!m_Bad.sUrl.empty() && m_Bad.nServer == server) ? m_Bad.nTry : 0;
}

std::string CZanNetURLMgr::GetURL(const std::string& current, const std::string& previous) {
  if (current.empty()) {
    return FirstTry();
  }
  if (previous.empty()) {
    return SecondTry(current);
  }
  return LaterTry(current, previous);
}

std::string CZanNetURLMgr::FirstTry() {
  if (!m_Good.sUrl.empty()) {
    return m_Good.sUrl;
  }
  std::string host = MakeHost(1, m_nServer);
  const std::string& bad = m_Bad.sUrl;
  // A failed "try3.srv4." rules out "try1.srv4." as well, so the whole server is skipped. The size
  // tests keep the start position inside both strings, as compare throws beyond the end.
  if (host.size() > kTryPrefix && bad.size() > kTryPrefix &&
      host.compare(kTryPrefix, std::string::npos, bad, kTryPrefix) == 0) {
    NextServer();
    host = MakeHost(1, m_nServer);
  }
  return host;
}

std::string CZanNetURLMgr::SecondTry(const std::string& current) {
  if (!m_Good.sUrl.empty() && m_Good.sUrl != current) {
    return m_Good.sUrl;
  }
  int32_t currentTry = 0;
  int32_t server = 0;
  ZanNetURLNumbers(current, &currentTry, &server);
  if (server == 0) {
    server = m_nServer;
  }
  const int32_t badTry = BadTryOn(server);
  int32_t tryNumber = 1;
  // At most two numbers are ruled out, so 3 is free at the latest: after try 1, with try 2 marked
  // bad, the loop stops at 3.
  while (tryNumber < 3 && (tryNumber == currentTry || tryNumber == badTry)) {
    ++tryNumber;
  }
  return MakeHost(tryNumber, server);
}

std::string CZanNetURLMgr::LaterTry(const std::string& current, const std::string& previous) {
  if (!m_Good.sUrl.empty() && m_Good.sUrl != current && m_Good.sUrl != previous) {
    return m_Good.sUrl;
  }
  int32_t currentTry = 0;
  int32_t currentServer = 0;
  int32_t previousTry = 0;
  int32_t server = 0;
  ZanNetURLNumbers(current, &currentTry, &currentServer);
  ZanNetURLNumbers(previous, &previousTry, &server);
  if (server == 0) {
    server = m_nServer;
  }
  const int32_t badTry = BadTryOn(server);
  int32_t tryNumber = 1;
  // Three numbers can be ruled out here, which takes the loop to 4 and means that the server is
  // used up.
  while (tryNumber == currentTry || tryNumber == previousTry || tryNumber == badTry) {
    ++tryNumber;
  }
  if (tryNumber <= 3) {
    return MakeHost(tryNumber, server);
  }
  // This server has had its three tries.
  if (server == m_nServer) {
    // Skipped when m_nServer has already moved on, so that no server is passed over.
    NextServer();
  }
  return MakeHost(1, m_nServer);
}

void CZanNetURLMgr::MarkGood(const std::string& host) {
  Remember(m_Good, host);
  // One host must not sit in both slots; the newer verdict wins.
  if (m_Good.sUrl == m_Bad.sUrl) {
    m_Bad = {};
  }
}

void CZanNetURLMgr::MarkBad(const std::string& host) {
  Remember(m_Bad, host);
  if (m_Bad.sUrl == m_Good.sUrl) {
    m_Good = {};
  }
}
