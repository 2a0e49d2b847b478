/*
 * Passes network notifications to the posts that wait for them, through a fixed pool of slots. A
 * post takes a slot and hands the network a number made of slot index and generation; the callback
 * splits that number, checks it against the slot and adds the event to the slot's block, which the
 * post later copies out. Where both locks are needed, the pool's is taken before the context's,
 * and new code must keep that order. The callback takes only the context's lock.
 */
#include "online/http/ZanHTTPPostContext.h"

#include <array>
#include <atomic>
#include <cinttypes>

#include "foundation/log/ZanLogFile.h"
#include "online/http/ZanHTTPPost.h"
#include "platform/net/NetTransfer.h"
#include "platform/win32/Clock.h"

namespace {

struct ContextPool {
  std::array<ZanHTTPPostContext, kZanHttpContextCount> Contexts;
  std::mutex Lock;
  // Starts at the last slot so that the first scan begins at (63 + 1) % 64 = 0.
  int32_t nCursor = kZanHttpContextCount - 1;
};

// Built before any code runs and never torn down, so posts destroyed at program exit can still
// give their contexts back.
constinit ContextPool g_Pool;

ContextPool& Pool() { return g_Pool; }

// Atomic because the callback reads it before it holds a lock.
std::atomic<int32_t> g_nLivePosts{0};

// Index in the low byte, generation above it.
constexpr int kIndexBits = 8;

// Needs the context's lock held and an owner set. DetachContexts takes the same lock, so the owner
// cannot be detached while it is used here.
void LogNotification(const ZanHTTPPostContext& ctx, const char* counter, int32_t count) {
  ZanLogFile* log = ctx.pOwner->GetLog();
  if (log != nullptr) {
    log->Printf("ZanHTTPPostInternetCallback type=%i %s=%i pZanHTTPPost=%p status=%u error=%u "
                "result=%u\n",
                ctx.nType, counter, count, static_cast<void*>(ctx.pOwner), ctx.Block.nLastStatus,
                ctx.Block.nError, static_cast<unsigned>(ctx.Block.nResult));
  }
}

// Missing or short data reads as zeros, so an end of transfer without data counts as failed.
INTERNET_ASYNC_RESULT ReadResult(const void* info, uint32_t length) {
  INTERNET_ASYNC_RESULT result{0, 0};
  if (info != nullptr && length >= sizeof result) {
    result = *static_cast<const INTERNET_ASYNC_RESULT*>(info);
  }
  return result;
}

// Runs under the context's lock. Counters add up while the last result and error are overwritten,
// so several events between two polls are still all counted.
void Record(ZanHTTPPostContext& ctx, uint32_t status, const void* info, uint32_t length) {
  ZanHTTPPostContextBlock& b = ctx.Block;
  const INTERNET_ASYNC_RESULT result = ReadResult(info, length);
  switch (status) {
    case INTERNET_STATUS_REQUEST_COMPLETE:
      b.nLastStatus = 100;
      b.nError = result.dwError;
      b.nResult = result.dwResult;
      ++b.nCountRequestCompleted;
      LogNotification(ctx, "countRequestCompleted", b.nCountRequestCompleted);
      break;
    case INTERNET_STATUS_HANDLE_CREATED:
      b.nLastStatus = 60;
      b.nResult = result.dwResult;
      b.nError = result.dwResult != 0 ? result.dwError : 0;
      ++b.nCountHandleCreated;
      LogNotification(ctx, "countHandleCreated", b.nCountHandleCreated);
      break;
    case INTERNET_STATUS_RECEIVING_RESPONSE:
      b.nLastStatus = 40;
      b.nResult = 0;
      b.nError = 0;
      ++b.nCountReceivingResponse;
      LogNotification(ctx, "countReceivingResponse", b.nCountReceivingResponse);
      break;
    case INTERNET_STATUS_RESPONSE_RECEIVED: {
      uint32_t bytes = 0;
      if (info != nullptr && length >= sizeof bytes) {
        bytes = *static_cast<const uint32_t*>(info);
      }
      b.nLastStatus = 41;
      b.nResult = 0;
      b.nError = 0;
      ++b.nCountResponseReceived;
      // Each notification brings only its own share: 400 and then 600 make 1000, the total that
      // the reading step takes.
      b.nBytesReceived += bytes;
      LogNotification(ctx, "countResponseReceived", b.nCountResponseReceived);
      break;
    }
    // The end has its own result fields, so it does not overwrite the handle that the connect step
    // reads from nResult.
    case NET_STATUS_TRANSFER_DONE:
      ++b.nCountDone;
      b.nDoneResult = result.dwResult;
      b.nDoneError = result.dwError;
      LogNotification(ctx, "countDone", b.nCountDone);
      break;
    // Other notifications are logged but change no counter, so no step moves on because of them.
    default:
      if (ZanLogFile* log = ctx.pOwner->GetLog()) {
        log->Printf("ZanHTTPPostInternetCallback type=%i pZanHTTPPost=%p status=%u time=%" PRIu64
                    "\n",
                    ctx.nType, static_cast<void*>(ctx.pOwner), status,
                    GetActiveClock().MonotonicMs());
      }
      break;
  }
}

}  // namespace

// After slot 5 the scan tries 6 to 63, then 0 to 5, so a slot just given back is not reused while
// others are free.
int32_t ZanHTTPPostTakeContext(CZanHTTPPost* owner, int32_t type) {
  ContextPool& pool = Pool();
  std::lock_guard lock(pool.Lock);
  for (int32_t step = 1; step <= kZanHttpContextCount; ++step) {
    const int32_t i = (pool.nCursor + step) % kZanHttpContextCount;
    ZanHTTPPostContext& ctx = pool.Contexts[i];
    std::lock_guard ctxLock(ctx.Lock);
    if (!ctx.bInUse) {
      ctx.bInUse = true;
      ctx.pOwner = owner;
      ctx.nType = type;
      ctx.Block = {};
      // Held to 24 bits, so that with the 8 index bits the value fits even a 32-bit uintptr_t.
      ctx.nGeneration = (ctx.nGeneration + 1) & 0xffffffu;
      pool.nCursor = i;
      return i;
    }
  }
  return -1;
}

// Accepts the -1 of a failed take. The generation is kept, so the next take moves on from it. The
// caller must forget the index, since giving it back again could free a slot that another post has
// taken by then.
void ZanHTTPPostGiveContext(int32_t index) {
  if (index < 0 || index >= kZanHttpContextCount) {
    return;
  }
  ContextPool& pool = Pool();
  std::lock_guard lock(pool.Lock);
  ZanHTTPPostContext& ctx = pool.Contexts[index];
  std::lock_guard ctxLock(ctx.Lock);
  ctx.bInUse = false;
  ctx.pOwner = nullptr;
  ctx.Block = {};
}

// The index is not checked here; it must be one that ZanHTTPPostTakeContext answered.
ZanHTTPPostContext& ZanHTTPPostGetContext(int32_t index) { return Pool().Contexts[index]; }

// Slot 3 in its first use has generation 1 and gives 0x103.
uintptr_t ZanHTTPPostContextValue(int32_t index) {
  ZanHTTPPostContext& ctx = ZanHTTPPostGetContext(index);
  std::lock_guard lock(ctx.Lock);
  return (static_cast<uintptr_t>(ctx.nGeneration) << kIndexBits) | static_cast<uintptr_t>(index);
}

// Holding the pool's lock throughout keeps slots from being taken or given back during the count.
int32_t ZanHTTPPostFreeContextCount() {
  ContextPool& pool = Pool();
  std::lock_guard lock(pool.Lock);
  int32_t free = 0;
  for (ZanHTTPPostContext& ctx : pool.Contexts) {
    std::lock_guard ctxLock(ctx.Lock);
    free += ctx.bInUse ? 0 : 1;
  }
  return free;
}

// Does nothing while a post is live, as its slots would be freed under it. Generations are left
// alone, so values handed out before the reset do not match the next user.
void ZanHTTPPostResetContextPool() {
  if (g_nLivePosts.load() != 0) {
    return;
  }
  ContextPool& pool = Pool();
  std::lock_guard lock(pool.Lock);
  for (ZanHTTPPostContext& ctx : pool.Contexts) {
    std::lock_guard ctxLock(ctx.Lock);
    ctx.bInUse = false;
    ctx.pOwner = nullptr;
  }
  pool.nCursor = kZanHttpContextCount - 1;
}

void ZanHTTPPostCountLive(int32_t delta) { g_nLivePosts.fetch_add(delta); }

int32_t ZanHTTPPostLiveCount() { return g_nLivePosts.load(); }

void ZanHTTPPostInternetCallback(uintptr_t context, uint32_t status, const void* info,
                                 uint32_t infoLength) {
  // The low byte can name up to 255, so the index is checked against the 64 slots before use. From
  // 0x103 come slot 3 and, further down, generation 1.
  const auto index = static_cast<int32_t>(context & ((1u << kIndexBits) - 1));
  if (g_nLivePosts.load() == 0 || context == 0 || index >= kZanHttpContextCount) {
    return;
  }
  ZanHTTPPostContext& ctx = ZanHTTPPostGetContext(index);
  std::lock_guard lock(ctx.Lock);
  // Checked under the lock because DetachContexts and ZanHTTPPostGiveContext change these fields
  // under it.
  if (!ctx.bInUse || ctx.pOwner == nullptr ||
      ctx.nGeneration != static_cast<uint32_t>(context >> kIndexBits)) {
    return;
  }
  Record(ctx, status, info, infoLength);
}
