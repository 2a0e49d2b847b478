/*
 * Accepts a send host from the service's check reply only if it is a plain host name belonging to
 * the expected domain; on failure the output string is left empty.
 */
#include "online/tellafriend/ZanTellAFriendReply.h"

#include <cstring>

#include "foundation/string/ZanAsciiCase.h"
#include "platform/net/NetHostName.h"

namespace {

constexpr std::string_view kCheckOk = "retval=ok&check=ok";
// The prefix above fills positions 0 to 17; positions 18 to 26 are skipped unread.
constexpr size_t kHostStart = 27;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool ZanTellAFriendIsHostAtOrUnder(std::string_view host, std::string_view domain) {
  if (domain.empty() || host.size() < domain.size()) {
    return false;
  }
  if (!ZanAsciiEqualNoCase(host.substr(host.size() - domain.size()), domain)) {
    return false;
  }
  // The dot check stops mere suffix matches: for domain example.com, a.example.com has '.' at
  // index 1 and passes, badexample.com has 'd' at index 2 and fails.
  return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

bool ZanTellAFriendParseCheckReply(const char* reply, size_t size, std::string_view domain,
                                   std::string* sendHost) {
  sendHost->clear();
  if (reply == nullptr) {
    return false;
  }
  std::string_view text(reply, strnlen(reply, size));
  if (!text.starts_with(kCheckOk) || text.size() <= kHostStart) {
    return false;
  }
  text.remove_prefix(kHostStart);
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  if (!NetIsPlainHostName(text) || !ZanTellAFriendIsHostAtOrUnder(text, domain)) {
    return false;
  }
  sendHost->assign(text);
  return true;
}
