/*
 * Defines the one number by which a request reports its progress and its outcome, and the tests
 * that sort it by class. CZanHTTPPost lets these tests decide whether Post is refused and Update
 * has work.
 */
#pragma once

#include <cstdint>

// The status word of a request. The high half is its class: 1 busy, 2 failed, 3 ready or
// started; 1 itself is success.
inline constexpr int32_t kZanHttpDone = 1;
// The busy codes rise in the order the steps set them; DoCancel compares them with >=, so a new
// one must keep that order.
inline constexpr int32_t kZanHttpConnecting = 0x10001;
inline constexpr int32_t kZanHttpOpeningRequest = 0x10002;
inline constexpr int32_t kZanHttpSending = 0x10003;
inline constexpr int32_t kZanHttpEndingRequest = 0x10004;
inline constexpr int32_t kZanHttpReading = 0x10005;
inline constexpr int32_t kZanHttpBadArguments = 0x20002;
inline constexpr int32_t kZanHttpOutOfMemory = 0x20003;
inline constexpr int32_t kZanHttpOpenFailed = 0x20005;
inline constexpr int32_t kZanHttpCallbackFailed = 0x20006;
inline constexpr int32_t kZanHttpSendFailed = 0x20007;
inline constexpr int32_t kZanHttpEndFailed = 0x20008;
inline constexpr int32_t kZanHttpNotInitialised = 0x20009;
inline constexpr int32_t kZanHttpOpenRequestFailed = 0x2000A;
// Only answered by Post, never stored, so the running request keeps its own status.
inline constexpr int32_t kZanHttpBusy = 0x2000C;
inline constexpr int32_t kZanHttpAlreadyInitialised = 0x2000E;
inline constexpr int32_t kZanHttpReadFailed = 0x2000F;
inline constexpr int32_t kZanHttpTimedOut = 0x20011;
inline constexpr int32_t kZanHttpNoContext = 0x20012;
inline constexpr int32_t kZanHttpWriteFailed = 0x20013;
// The server answered with a status other than 2xx.
inline constexpr int32_t kZanHttpBadStatus = 0x20014;
inline constexpr int32_t kZanHttpReady = 0x30001;
// Not in the busy class, so Update has to test for it separately.
inline constexpr int32_t kZanHttpPosted = 0x30002;

// 0x10003 gives 1 and 0x20014 gives 2; kZanHttpDone gives 0 and is neither busy nor failed.
inline constexpr int32_t ZanHttpStatusClass(int32_t status) { return status >> 16; }
inline constexpr bool ZanHttpIsBusy(int32_t status) { return ZanHttpStatusClass(status) == 1; }
inline constexpr bool ZanHttpIsFailed(int32_t status) { return ZanHttpStatusClass(status) == 2; }
