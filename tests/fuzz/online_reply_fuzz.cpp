// Feeds arbitrary replies to everything that reads a server's answer: the reply check, the plain
// copy, both decoders and the tell-a-friend check-reply parser. Whatever comes, the caller's
// buffer (of a size the input picks) must end terminated within its size, and a send host that
// is accepted must be a plain name under the domain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "online/encoding/ZanPostEncoding.h"
#include "online/serverpost/ZanServerPostReply.h"
#include "online/tellafriend/ZanTellAFriendReply.h"
#include "platform/net/NetHostName.h"

namespace {

void ExpectTerminated(const std::vector<char>& buffer) {
  if (std::memchr(buffer.data(), 0, buffer.size()) == nullptr) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 8192) {
    return 0;
  }
  const size_t bufferSize = 1 + data[0];
  const int32_t flags = data[1] & 0x1f;
  const std::string reply(reinterpret_cast<const char*>(data + 2), size - 2);
  const auto length = static_cast<int32_t>(reply.size());

  ZanServerPostCheckReply(reply.c_str(), flags);

  std::vector<char> buffer(bufferSize, 'X');
  ZanServerPostCopyPlain(buffer.data(), static_cast<int32_t>(bufferSize), reply.data(),
                         static_cast<uint32_t>(reply.size()));
  ExpectTerminated(buffer);

  buffer.assign(bufferSize, 'X');
  ZanDecodeText(static_cast<int32_t>(bufferSize), reply.c_str(), buffer.data());
  ExpectTerminated(buffer);

  buffer.assign(bufferSize, 'X');
  ZanDecodeBinary(buffer.data(), static_cast<int32_t>(bufferSize), reply.data(), length);
  ExpectTerminated(buffer);

  std::string host;
  if (ZanTellAFriendParseCheckReply(reply.data(), reply.size(), "friends.example.test", &host) &&
      (!NetIsPlainHostName(host) ||
       !ZanTellAFriendIsHostAtOrUnder(host, "friends.example.test"))) {
    std::abort();
  }
  return 0;
}
