#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the send host from a check reply of at most size bytes: the reply must begin with
// "retval=ok&check=ok" (exact case); the host is the text from position 27 without trailing
// blanks, and must be a plain host name at or under domain. False otherwise.
bool ZanTellAFriendParseCheckReply(const char* reply, size_t size, std::string_view domain,
                                   std::string* sendHost);

// True when host is domain itself or a name under it, compared without case.
bool ZanTellAFriendIsHostAtOrUnder(std::string_view host, std::string_view domain);
