/*
 * Judges a server's reply by how it starts and copies plain replies out. CZanServerPost uses the
 * kind to choose between copying, decoding and rejecting.
 */
#include "online/serverpost/ZanServerPostReply.h"

#include <cstring>
#include <string_view>

#include "foundation/string/ZanAsciiCase.h"
#include "online/serverpost/ZanServerPostRequest.h"

namespace {

bool StartsNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && ZanAsciiEqualNoCase(text.substr(0, start.size()), start);
}

}  // namespace

ZanReplyKind ZanServerPostCheckReply(const char* reply, int32_t flags) {
  if ((flags & kZanPostReplySized) != 0 && (flags & kZanPostNoReplyCheck) != 0) {
    return ZanReplyKind::kUnchecked;
  }
  const std::string_view text = reply != nullptr ? reply : "";
  // Just the start counts, so "okay" passes as well.
  if (StartsNoCase(text, "retval=ok") || StartsNoCase(text, "ok")) {
    return ZanReplyKind::kPlain;
  }
  if ((flags & kZanPostReplySized) == 0 && StartsNoCase(text, "action=de")) {
    return ZanReplyKind::kScrambled;
  }
  return ZanReplyKind::kFailed;
}

void ZanServerPostCopyPlain(char* buffer, int32_t size, const char* reply, uint32_t bytes) {
  if (buffer == nullptr || size < 1) {
    return;
  }
  // One byte is kept for the zero: with size 8, a reply of 10 bytes is cut to 7.
  const uint32_t room = static_cast<uint32_t>(size - 1);
  const uint32_t n = bytes < room ? bytes : room;
  std::memcpy(buffer, reply, n);
  buffer[n] = '\0';
}
