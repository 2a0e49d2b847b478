#pragma once

#include <cstdint>

enum class ZanReplyKind { kUnchecked, kPlain, kScrambled, kFailed };

// The check of a reply: "retval=ok" or "ok" at its start (any case) is plain; without
// kZanPostReplySized, "action=de" at its start is scrambled; anything else fails. Flags with both
// kZanPostReplySized and kZanPostNoReplyCheck skip the check.
ZanReplyKind ZanServerPostCheckReply(const char* reply, int32_t flags);
// Copies a plain reply of bytes into the caller's buffer: at most size - 1 of them, then a zero.
void ZanServerPostCopyPlain(char* buffer, int32_t size, const char* reply, uint32_t bytes);
