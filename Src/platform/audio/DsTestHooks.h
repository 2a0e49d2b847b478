#pragma once

#include <cstdint>
#include <functional>

#include "platform/audio/DsTypes.h"

// The DirectSound calls a failure can be injected into.
enum class ZanDsCall {
  DirectSoundCreate,
  SetCooperativeLevel,
  CreateSoundBuffer,
  DuplicateSoundBuffer,
  GetCaps,
  GetFrequency,
  GetPan,
  GetVolume,
  GetStatus,
  GetFormat,
  GetCurrentPosition,
  SetFrequency,
  SetPan,
  SetVolume,
  SetFormat,
  SetCurrentPosition,
  Play,
  Stop,
  Lock,
  Unlock,
};

// Answers the code a call fails with, or DS_OK to let it run.
using ZanDsFailHook = std::function<HRESULT(ZanDsCall)>;

// Which output DirectSoundCreate opens: the SDL device, or a manual one pulled by the caller.
enum class ZanAudioBackend { Sdl, Manual };

void ZanDsSetFailHook(ZanDsFailHook hook);
HRESULT ZanDsInjectedFailure(ZanDsCall call);
void ZanAudioSetBackend(ZanAudioBackend backend, uint32_t manualRate = 44100);
ZanAudioBackend ZanAudioGetBackend();
uint32_t ZanAudioGetManualRate();
// Back to the SDL output and no injected failures.
void ZanAudioResetForTests();
