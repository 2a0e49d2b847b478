#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/http/ZanHTTPPost.h"

class CZanNetURLMgr;

// Flags of a server post request.
inline constexpr int32_t kZanPostFixedHost = 0x1;
inline constexpr int32_t kZanPostRawBody = 0x2;
inline constexpr int32_t kZanPostReplySized = 0x4;
inline constexpr int32_t kZanPostNoReplyCheck = 0x8;
inline constexpr int32_t kZanPostBinary = 0x10;

// States of a request.
inline constexpr int32_t kZanRequestFree = 0;
inline constexpr int32_t kZanRequestRunning = 1;
inline constexpr int32_t kZanRequestSucceeded = 2;
inline constexpr int32_t kZanRequestCancelled = 3;
inline constexpr int32_t kZanRequestBadReply = 4;
inline constexpr int32_t kZanRequestFailed = 5;
inline constexpr int32_t kZanRequestFailedAtOnce = 6;

// One queued post with its tries; kept in the server post's lists and reused. The generation
// grows each time the record is recycled, so a handle to an earlier use reads as stale.
struct ZanServerPostRequest {
  std::string sFile;
  std::vector<char> Body;
  char* pReply = nullptr;
  int32_t nReplySize = 0;
  int32_t nTimeOut = 0;
  int32_t nTries = 0;
  int32_t nStagger = 0;
  int32_t nFlags = 0;
  bool bKeep = false;
  bool bCancel = false;
  bool bBadReply = false;
  CZanNetURLMgr* pUrlMgr = nullptr;
  int32_t nState = kZanRequestFree;
  // Monotonic whole seconds.
  int64_t nStartTime = 0;
  int64_t nNextTryTime = 0;
  int64_t nDeadline = 0;
  int32_t nTriesStarted = 0;
  std::string sCurrentHost;
  std::string sPreviousHost;
  std::vector<std::unique_ptr<CZanHTTPPost>> Posts;
  std::vector<std::vector<char>> Replies;
  uint32_t nBytesReceived = 0;
  uint32_t nGeneration = 1;
};

// What Post answers: the record and the generation it was queued in; false when nothing was queued.
struct ZanServerPostHandle {
  ZanServerPostRequest* pRequest = nullptr;
  uint32_t nGeneration = 0;
  explicit operator bool() const { return pRequest != nullptr; }
};
