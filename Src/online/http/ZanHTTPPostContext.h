#pragma once

#include <cstdint>
#include <mutex>

class CZanHTTPPost;

// What the status callback has recorded for one request since its counters were cleared.
struct ZanHTTPPostContextBlock {
  uint32_t nLastStatus = 0;
  uint32_t nError = 0;
  uintptr_t nResult = 0;
  int32_t nCountHandleCreated = 0;
  int32_t nCountRequestCompleted = 0;
  int32_t nCountReceivingResponse = 0;
  int32_t nCountResponseReceived = 0;
  // Body bytes put into the reply buffer so far.
  uint32_t nBytesReceived = 0;
  int32_t nCountDone = 0;
  // Of the transfer's end: 1 finished, 0 failed (with its error).
  uintptr_t nDoneResult = 0;
  uint32_t nDoneError = 0;
};

// One callback context of the process-wide pool. Its generation grows every time it is taken,
// and the value handed to the network carries it, so a notification meant for an earlier user of
// the slot finds a different generation and is dropped.
struct ZanHTTPPostContext {
  CZanHTTPPost* pOwner = nullptr;
  int32_t nType = 0;
  ZanHTTPPostContextBlock Block;
  std::mutex Lock;
  bool bInUse = false;
  uint32_t nGeneration = 0;
};

inline constexpr int32_t kZanHttpContextCount = 64;
inline constexpr int32_t kZanHttpContextConnection = 1;
inline constexpr int32_t kZanHttpContextRequest = 2;

// Takes a free context (scanning circularly after the last one taken) for owner; -1 when none.
int32_t ZanHTTPPostTakeContext(CZanHTTPPost* owner, int32_t type);
void ZanHTTPPostGiveContext(int32_t index);
ZanHTTPPostContext& ZanHTTPPostGetContext(int32_t index);
// The value the network hands back with each notification for this context.
uintptr_t ZanHTTPPostContextValue(int32_t index);
// Contexts not in use.
int32_t ZanHTTPPostFreeContextCount();

// Frees every context, when no post is live (at program exit, and between tests).
void ZanHTTPPostResetContextPool();

// Counted by Init and Term; notifications are ignored while it is 0.
void ZanHTTPPostCountLive(int32_t delta);
int32_t ZanHTTPPostLiveCount();

// The network's status callback: records a notification in its context, under the context's lock,
// while the context is in use by its owner in the generation the value names.
void ZanHTTPPostInternetCallback(uintptr_t context, uint32_t status, const void* info,
                                 uint32_t infoLength);
