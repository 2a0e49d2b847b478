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

class IDirectSoundBuffer;
// Told of every sound buffer that has just started playing, with its settings in place.
using ZanDsStartHook = std::function<void(IDirectSoundBuffer*)>;

// Which output DirectSoundCreate opens: the SDL device, or a manual one pulled by the caller.
enum class ZanAudioBackend { Sdl, Manual };

void ZanDsSetFailHook(ZanDsFailHook hook);
HRESULT ZanDsInjectedFailure(ZanDsCall call);
void ZanDsSetStartHook(ZanDsStartHook hook);
void ZanDsReportStart(IDirectSoundBuffer* buffer);
void ZanAudioSetBackend(ZanAudioBackend backend, uint32_t manualRate = 44100);
ZanAudioBackend ZanAudioGetBackend();
uint32_t ZanAudioGetManualRate();
// Back to the SDL output, no injected failures and no start hook.
void ZanAudioResetForTests();
