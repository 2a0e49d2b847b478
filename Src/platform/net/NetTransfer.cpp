/*
 * Picks the kind of transfer at creation: an installed null backend wins and can script a failed
 * creation, which gives null; otherwise curl is used.
 */
#include "platform/net/NetTransfer.h"

#include "platform/net/NetCurlTransfer.h"
#include "platform/net/NetNullBackend.h"
#include "platform/net/NetNullTransfer.h"
#include "platform/net/NetTestHooks.h"

std::unique_ptr<CNetTransfer> NetCreateTransfer() {
  if (CNetNullBackend* backend = NetGetNullBackend()) {
    if (backend->TakeCreateFailure()) {
      return nullptr;
    }
    return std::make_unique<CNetNullTransfer>(backend);
  }
  return CNetCurlTransfer::Create();
}
