/*
 * Creates the sound device and its buffers on top of a software mixer. DirectSoundCreate pairs a
 * mixer with either a manual or an SDL output, and the device hands that mixer to the secondary
 * buffers it makes, which become voices in it. The device's single primary buffer has no voice and
 * holds a reference to the device instead. Most entry points first ask the test hooks for an
 * injected failure, before they check arguments or change state.
 */
#include "platform/audio/DirectSound.h"

#include <new>
#include <string>
#include <vector>

#include "platform/audio/DsTestHooks.h"
#include "platform/audio/ZanAudioOutputSdl.h"

uint32_t IDirectSound::AddRef() { return ++m_nRefs; }

uint32_t IDirectSound::Release() {
  // The count is copied to a local because the object's members are gone after the delete.
  uint32_t left = --m_nRefs;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT IDirectSound::SetCooperativeLevel(const void* window, uint32_t level) {
  if (HRESULT injected = ZanDsInjectedFailure(ZanDsCall::SetCooperativeLevel); injected != DS_OK) {
    return injected;
  }
  if (window == nullptr || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) {
    return DSERR_INVALIDPARAM;
  }
  m_dwCoopLevel = level;
  return DS_OK;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer,
                                        void* outer) {
  if (HRESULT injected = ZanDsInjectedFailure(ZanDsCall::CreateSoundBuffer); injected != DS_OK) {
    return injected;
  }
  if (desc == nullptr || buffer == nullptr || desc->dwSize != sizeof(DSBUFFERDESC)) {
    return DSERR_INVALIDPARAM;
  }
  if (outer != nullptr) {
    return DSERR_NOAGGREGATION;
  }
  if ((desc->dwFlags & DSBCAPS_PRIMARYBUFFER) == 0) {
    return CreateSecondary(*desc, buffer);
  }
  // A primary buffer is described without format or size; its format is changed later through
  // SetFormat.
  if (desc->lpwfxFormat != nullptr || desc->dwBufferBytes != 0) {
    return DSERR_INVALIDPARAM;
  }
  // There is one primary per device: asking again returns the same object with one more reference,
  // and the flags of the later request are ignored. m_pPrimary itself is not counted, since the
  // primary already references the device and a counted pointer back would keep both alive for
  // ever.
  if (m_pPrimary != nullptr) {
    m_pPrimary->AddRef();
  } else {
    m_pPrimary = new (std::nothrow) IDirectSoundBuffer(this, desc->dwFlags);
    if (m_pPrimary == nullptr) {
      return DSERR_OUTOFMEMORY;
    }
  }
  *buffer = m_pPrimary;
  return DS_OK;
}

// The new buffer shares the mixer but takes no reference on the device, so it can outlive the
// device and still make valid mixer calls, although the output goes with the device.
HRESULT IDirectSound::CreateSecondary(const DSBUFFERDESC& desc, IDirectSoundBuffer** buffer) {
  if (desc.lpwfxFormat == nullptr || desc.dwBufferBytes < DSBSIZE_MIN ||
      desc.dwBufferBytes > DSBSIZE_MAX) {
    return DSERR_INVALIDPARAM;
  }
  if (!ZanDsIsPlayablePcm(*desc.lpwfxFormat)) {
    return DSERR_BADFORMAT;
  }
  auto samples = std::make_shared<ZanAudioSamples>();
  samples->channels = desc.lpwfxFormat->nChannels;
  samples->bits = desc.lpwfxFormat->wBitsPerSample;
  try {
    // 8-bit silence is the middle value.
    samples->bytes.assign(desc.dwBufferBytes, samples->bits == 8 ? 0x80 : 0);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  *buffer = new (std::nothrow) IDirectSoundBuffer(m_pMixer, std::move(samples), *desc.lpwfxFormat,
                                                  desc.dwFlags);
  return *buffer != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
}

HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                           IDirectSoundBuffer** duplicate) {
  if (HRESULT injected = ZanDsInjectedFailure(ZanDsCall::DuplicateSoundBuffer); injected != DS_OK) {
    return injected;
  }
  if (original == nullptr || duplicate == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  // The primary has no voice or sample data to share, so there is nothing to duplicate.
  if (original->IsPrimary()) {
    return DSERR_INVALIDCALL;
  }
  *duplicate = original->MakeDuplicate();
  return *duplicate != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
}

// Called from the primary's destructor, so that the next request for a primary creates a new one
// instead of reviving a freed pointer.
void IDirectSound::ForgetPrimary(IDirectSoundBuffer* primary) {
  if (m_pPrimary == primary) {
    m_pPrimary = nullptr;
  }
}

HRESULT DirectSoundCreate(const ZanSoundGuid*, IDirectSound** ds, void* outer) {
  if (HRESULT injected = ZanDsInjectedFailure(ZanDsCall::DirectSoundCreate); injected != DS_OK) {
    return injected;
  }
  if (ds == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  if (outer != nullptr) {
    return DSERR_NOAGGREGATION;
  }
  // The manual backend chooses its own mixing rate and is pulled by the caller through PullOutput;
  // the SDL one mixes at 44100.
  bool manual = ZanAudioGetBackend() == ZanAudioBackend::Manual;
  auto mixer = std::make_shared<CZanAudioMixer>(manual ? ZanAudioGetManualRate() : 44100);
  std::unique_ptr<CZanAudioOutput> output;
  if (manual) {
    output = std::make_unique<CZanAudioOutputManual>(mixer);
  } else {
    output = CZanAudioOutputSdl::Open(mixer);
  }
  if (output == nullptr) {
    return DSERR_NODRIVER;
  }
  *ds = new IDirectSound(std::move(mixer), std::move(output));
  return DS_OK;
}

HRESULT DirectSoundEnumerateA(LPDSENUMCALLBACKA callback, void* context) {
  if (callback == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  std::vector<std::string> names;
  std::string module;
  if (ZanAudioGetBackend() == ZanAudioBackend::Manual) {
    names.emplace_back("Manual output");
    module = "manual";
  } else if (!CZanAudioOutputSdl::ListDevices(names, module)) {
    // Without a device list the call still succeeds, but the callback is not run, not even for the
    // primary driver.
    return DS_OK;
  }
  if (!callback(nullptr, "Primary Sound Driver", "", context)) {
    return DS_OK;
  }
  for (uint32_t i = 0; i < names.size(); ++i) {
    // Ids count from 1 in list order, so the second device gets 2. The id lives only for this
    // iteration; a callback that wants to keep it has to copy it.
    ZanSoundGuid id{i + 1, 0, 0, {}};
    if (!callback(&id, names[i].c_str(), module.c_str(), context)) {
      break;
    }
  }
  return DS_OK;
}
