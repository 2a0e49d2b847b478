/*
 * Implements both kinds of sound buffer in one class. A secondary buffer forwards playback,
 * position and sample access to its voice in the shared mixer, while the primary has a null mixer
 * and answers from its own fields, so methods check IsPrimary before they touch the mixer.
 * Positions are bytes for callers and whole frames in the mixer, converted with nBlockAlign.
 * Volume, pan and frequency are also kept here, for the getters and for duplicates. Writing
 * samples takes a Lock followed by an Unlock with the same first pointer.
 */
#include "platform/audio/DirectSoundBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/audio/DirectSound.h"
#include "platform/audio/DsTestHooks.h"

// Returns from the enclosing method when a test has asked this call to fail. It stands first in a
// method, so an injected failure changes nothing.
#define ZAN_DS_INJECT(call)                                         \
  if (HRESULT injected = ZanDsInjectedFailure(ZanDsCall::call); injected != DS_OK) \
  return injected

// The block align must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4 bytes,
// 8-bit mono needs 1. Position conversions divide by it, so it must not be zero.
bool ZanDsIsPlayablePcm(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
         f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX &&
         f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

IDirectSoundBuffer::IDirectSoundBuffer(std::shared_ptr<CZanAudioMixer> mixer,
                                       std::shared_ptr<ZanAudioSamples> samples,
                                       const WAVEFORMATEX& format, uint32_t flags)
    : m_pMixer(std::move(mixer)), m_pSamples(std::move(samples)), m_Format(format),
      m_dwFlags(flags | DSBCAPS_LOCSOFTWARE), m_dwFrequency(format.nSamplesPerSec) {
  // No extra format bytes are kept, so the stored format must not announce any.
  m_Format.cbSize = 0;
  m_nVoice = m_pMixer->AddVoice(m_pSamples, m_dwFrequency);
}

// Leaves m_pMixer null and the sample memory empty, so Size() is 0 and a mixer call on this buffer
// would dereference null.
IDirectSoundBuffer::IDirectSoundBuffer(IDirectSound* device, uint32_t flags)
    : m_pSamples(std::make_shared<ZanAudioSamples>()), m_pDevice(device), m_dwFlags(flags) {
  // DirectSound's primary format until someone sets another.
  m_Format = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0};
  m_pDevice->AddRef();
}

IDirectSoundBuffer::~IDirectSoundBuffer() {
  if (IsPrimary()) {
    // The order matters: Release may delete the device, so it has to forget this buffer while it
    // still exists.
    m_pDevice->ForgetPrimary(this);
    m_pDevice->Release();
  } else {
    m_pMixer->RemoveVoice(m_nVoice);
  }
}

IDirectSoundBuffer* IDirectSoundBuffer::MakeDuplicate() const {
  // The constructor adds a new voice at the format's own rate with volume and pan 0, so the
  // original's current settings are copied and sent to the mixer below.
  auto* dup = new (std::nothrow) IDirectSoundBuffer(m_pMixer, m_pSamples, m_Format, m_dwFlags);
  if (dup == nullptr) {
    return nullptr;
  }
  dup->m_dwFrequency = m_dwFrequency;
  dup->m_lVolume = m_lVolume;
  dup->m_lPan = m_lPan;
  dup->m_pMixer->SetFrequency(dup->m_nVoice, m_dwFrequency);
  dup->ApplyVolumePan();
  return dup;
}

uint32_t IDirectSoundBuffer::AddRef() { return ++m_nRefs; }

uint32_t IDirectSoundBuffer::Release() {
  uint32_t left = --m_nRefs;
  if (left == 0) {
    delete this;
  }
  return left;
}

void IDirectSoundBuffer::ApplyVolumePan() { m_pMixer->SetVolumePan(m_nVoice, m_lVolume, m_lPan); }

HRESULT IDirectSoundBuffer::GetCaps(DSBCAPS* caps) {
  ZAN_DS_INJECT(GetCaps);
  // The caller fills in dwSize before the call; any other size is refused.
  if (caps == nullptr || caps->dwSize != sizeof(DSBCAPS)) {
    return DSERR_INVALIDPARAM;
  }
  caps->dwFlags = m_dwFlags;
  caps->dwBufferBytes = IsPrimary() ? 0 : Size();
  caps->dwUnlockTransferRate = 0;
  caps->dwPlayCpuOverhead = 0;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) {
  ZAN_DS_INJECT(GetCurrentPosition);
  if (IsPrimary()) {
    return DSERR_INVALIDCALL;
  }
  // The mixer counts frames: frame 100 of 16-bit stereo is byte 400. Both cursors report this same
  // place.
  uint32_t bytes = m_pMixer->GetPosition(m_nVoice) * m_Format.nBlockAlign;
  if (playCursor != nullptr) {
    *playCursor = bytes;
  }
  if (writeCursor != nullptr) {
    *writeCursor = bytes;
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* format, uint32_t sizeAllocated,
                                      uint32_t* sizeWritten) {
  ZAN_DS_INJECT(GetFormat);
  if (format == nullptr && sizeWritten == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  // A short destination gets only the first sizeAllocated bytes. With a null format the call
  // reports the full size instead, so a caller can ask for it first.
  uint32_t n = std::min<uint32_t>(sizeAllocated, sizeof(WAVEFORMATEX));
  if (format != nullptr) {
    std::memcpy(format, &m_Format, n);
  }
  if (sizeWritten != nullptr) {
    *sizeWritten = format != nullptr ? n : static_cast<uint32_t>(sizeof(WAVEFORMATEX));
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(int32_t* volume) {
  ZAN_DS_INJECT(GetVolume);
  if (volume == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  if ((m_dwFlags & DSBCAPS_CTRLVOLUME) == 0) {
    return DSERR_CONTROLUNAVAIL;
  }
  *volume = m_lVolume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(int32_t* pan) {
  ZAN_DS_INJECT(GetPan);
  if (pan == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  if ((m_dwFlags & DSBCAPS_CTRLPAN) == 0) {
    return DSERR_CONTROLUNAVAIL;
  }
  *pan = m_lPan;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFrequency(uint32_t* frequency) {
  ZAN_DS_INJECT(GetFrequency);
  if (frequency == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  if (IsPrimary() || (m_dwFlags & DSBCAPS_CTRLFREQUENCY) == 0) {
    return DSERR_CONTROLUNAVAIL;
  }
  *frequency = m_dwFrequency;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetStatus(uint32_t* status) {
  ZAN_DS_INJECT(GetStatus);
  if (status == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  // The primary has no voice to ask, so it reports that it is playing and looping whether or not
  // Play was called.
  if (IsPrimary()) {
    *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
    return DS_OK;
  }
  *status = 0;
  if (m_pMixer->IsPlaying(m_nVoice)) {
    *status = DSBSTATUS_PLAYING | (m_pMixer->IsLooping(m_nVoice) ? DSBSTATUS_LOOPING : 0);
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1,
                                 void** part2, uint32_t* size2, uint32_t flags) {
  ZAN_DS_INJECT(Lock);
  if (part1 == nullptr || size1 == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  // One lock at a time, because a buffer has a single m_LockCopy and a second Lock would overwrite
  // what the first caller is writing.
  if (IsPrimary() || m_bLocked) {
    return DSERR_INVALIDCALL;
  }
  uint32_t size = Size();
  if ((flags & DSBLOCK_ENTIREBUFFER) != 0) {
    offset = 0;
    bytes = size;
  } else if ((flags & DSBLOCK_FROMWRITECURSOR) != 0) {
    offset = m_pMixer->GetPosition(m_nVoice) * m_Format.nBlockAlign;
  }
  if (offset >= size || bytes == 0 || bytes > size) {
    return DSERR_INVALIDPARAM;
  }
  m_pMixer->ReadSamples(m_nVoice, m_LockCopy);
  m_dwLockOffset = offset;
  m_bLocked = true;
  // A range past the end wraps to the start. With 1000 bytes, offset 800 and 300 bytes, part1 is
  // the 200 bytes from 800 and part2 the 100 bytes from 0. A caller that passes no part2 sees only
  // the first 200.
  uint32_t first = std::min(bytes, size - offset);
  *part1 = m_LockCopy.data() + offset;
  *size1 = first;
  if (part2 != nullptr && size2 != nullptr) {
    *part2 = bytes > first ? m_LockCopy.data() : nullptr;
    *size2 = bytes - first;
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void* part1, uint32_t size1, void* part2, uint32_t size2) {
  ZAN_DS_INJECT(Unlock);
  // The lock is recognised by the pointer that Lock returned as part1; with any other pointer the
  // buffer stays locked.
  if (!m_bLocked || part1 != m_LockCopy.data() + m_dwLockOffset) {
    return DSERR_INVALIDPARAM;
  }
  uint32_t size = Size();
  // Only the sizes given here are written back, cut to fit. With 1000 bytes locked at 800, part1
  // is held to 200 bytes and part2 to 800, so the wrapped part cannot run into the first.
  uint32_t first = std::min(size1, size - m_dwLockOffset);
  m_pMixer->WriteSamples(m_nVoice, m_dwLockOffset, m_LockCopy.data() + m_dwLockOffset, first);
  if (part2 == m_LockCopy.data() && size2 > 0) {
    m_pMixer->WriteSamples(m_nVoice, 0, m_LockCopy.data(), std::min(size2, m_dwLockOffset));
  }
  // Frees the copy, which ends the life of the pointers Lock gave out.
  m_LockCopy = {};
  m_bLocked = false;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(uint32_t reserved, uint32_t priority, uint32_t flags) {
  ZAN_DS_INJECT(Play);
  if (reserved != 0) {
    return DSERR_INVALIDPARAM;
  }
  // On the primary, Play succeeds without doing anything. The priority is not used for either
  // kind.
  if (!IsPrimary()) {
    m_pMixer->Play(m_nVoice, (flags & DSBPLAY_LOOPING) != 0);
    ZanDsReportStart(this);
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(uint32_t position) {
  ZAN_DS_INJECT(SetCurrentPosition);
  if (IsPrimary()) {
    return DSERR_INVALIDCALL;
  }
  if (position >= Size()) {
    return DSERR_INVALIDPARAM;
  }
  // Rounds down to a whole frame: byte 1003 with a block align of 4 becomes frame 250, which reads
  // back as byte 1000.
  m_pMixer->SetPosition(m_nVoice, position / m_Format.nBlockAlign);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  ZAN_DS_INJECT(SetFormat);
  if (!IsPrimary()) {
    return DSERR_INVALIDCALL;
  }
  if (format == nullptr) {
    return DSERR_INVALIDPARAM;
  }
  // The device must first have been given at least DSSCL_PRIORITY through SetCooperativeLevel; it
  // starts at 0, which is refused.
  if (m_pDevice->GetCooperativeLevel() < DSSCL_PRIORITY) {
    return DSERR_PRIOLEVELNEEDED;
  }
  if (!ZanDsIsPlayablePcm(*format)) {
    return DSERR_BADFORMAT;
  }
  // The format is only recorded, for GetFormat to return; the mixer's output rate does not change.
  m_Format = *format;
  m_Format.cbSize = 0;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(int32_t volume) {
  ZAN_DS_INJECT(SetVolume);
  if ((m_dwFlags & DSBCAPS_CTRLVOLUME) == 0) {
    return DSERR_CONTROLUNAVAIL;
  }
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) {
    return DSERR_INVALIDPARAM;
  }
  m_lVolume = volume;
  // The primary keeps the value for GetVolume but has no voice to apply it to.
  if (!IsPrimary()) {
    ApplyVolumePan();
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(int32_t pan) {
  ZAN_DS_INJECT(SetPan);
  if ((m_dwFlags & DSBCAPS_CTRLPAN) == 0) {
    return DSERR_CONTROLUNAVAIL;
  }
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) {
    return DSERR_INVALIDPARAM;
  }
  m_lPan = pan;
  if (!IsPrimary()) {
    ApplyVolumePan();
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(uint32_t frequency) {
  ZAN_DS_INJECT(SetFrequency);
  if (IsPrimary() || (m_dwFlags & DSBCAPS_CTRLFREQUENCY) == 0) {
    return DSERR_CONTROLUNAVAIL;
  }
  // Replaced before the range check, since it is a marker for the format's own rate and not a rate
  // itself.
  if (frequency == DSBFREQUENCY_ORIGINAL) {
    frequency = m_Format.nSamplesPerSec;
  }
  if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) {
    return DSERR_INVALIDPARAM;
  }
  m_dwFrequency = frequency;
  m_pMixer->SetFrequency(m_nVoice, frequency);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  ZAN_DS_INJECT(Stop);
  // Stopping the primary succeeds without effect, and GetStatus goes on reporting it as playing.
  if (!IsPrimary()) {
    m_pMixer->Stop(m_nVoice);
  }
  return DS_OK;
}
