/*
 * Wraps DirectSound buffers and lets one loaded sound play several times at once. Play asks
 * GetFreeInstance for an idle instance or a new duplicate, then sets volume, pan, pitch and
 * looping on it before starting it. The instance list holds plain pointers with the least recently
 * handed out at the front, while a separate vector owns the duplicates. Base volume, pan and
 * frequency are what an idle instance is reset to before reuse, so the setters leave them alone.
 */
#include "app/sound/ZanDirectSoundBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/sound/ZanDirectSoundError.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "app/sound/ZanDirectSoundVolume.h"

namespace {

constexpr uint32_t kPitchMaxHz = 99999;
constexpr uint32_t kPitchMinHz = 101;

// Only negative results count as failures; a positive success code passes as true.
bool Reported(int line, HRESULT hr) {
  if (hr < 0) {
    Zan_ReportDirectSoundError(line, hr);
    return false;
  }
  return true;
}

}  // namespace

// Takes over the caller's reference, which the destructor releases. Each setting is read only
// where its control bit is set; if GetCaps fails, m_dwCaps stays 0 and so do all the settings.
CZanDirectSoundBufferBase::CZanDirectSoundBufferBase(IDirectSoundBuffer* buffer,
                                                     CZanDirectSoundMgr* mgr)
    : m_pBuffer(buffer), m_pMgr(mgr) {
  DSBCAPS caps{};
  caps.dwSize = sizeof caps;
  if (Reported(__LINE__, m_pBuffer->GetCaps(&caps))) {
    m_dwCaps = caps.dwFlags;
  }
  if (m_dwCaps & DSBCAPS_CTRLFREQUENCY) {
    Reported(__LINE__, m_pBuffer->GetFrequency(&m_dwBaseFrequency));
    m_dwFrequency = m_dwBaseFrequency;
  }
  if (m_dwCaps & DSBCAPS_CTRLPAN) {
    Reported(__LINE__, m_pBuffer->GetPan(&m_lPan));
  }
  if (m_dwCaps & DSBCAPS_CTRLVOLUME) {
    Reported(__LINE__, m_pBuffer->GetVolume(&m_lVolume));
  }
}

CZanDirectSoundBufferBase::~CZanDirectSoundBufferBase() { m_pBuffer->Release(); }

void CZanDirectSoundBufferBase::SetSizeAndRate(uint32_t size, uint32_t bytesPerSec) {
  m_dwSize = size;
  m_dwBaseBytesPerSec = bytesPerSec;
  m_dwBytesPerSec = bytesPerSec;
  RecomputeDuration();
}

void CZanDirectSoundBufferBase::RecomputeDuration() {
  // The size is widened before multiplying, as 32 bits would overflow above about 4.29 million
  // bytes. 176400 bytes at 88200 per second give 2000 ms; an unknown rate gives 0 instead of
  // dividing by zero.
  m_nDuration = m_dwBytesPerSec != 0 ? static_cast<uint64_t>(m_dwSize) * 1000 / m_dwBytesPerSec : 0;
}

bool CZanDirectSoundBufferBase::FrequencyAllowed() const {
  return !m_pMgr->GetNoFrequencyControl() && (m_dwCaps & DSBCAPS_CTRLFREQUENCY) != 0;
}

bool CZanDirectSoundBufferBase::Stop() {
  if (!Reported(__LINE__, m_pBuffer->Stop())) {
    return false;
  }
  // DirectSound's Stop keeps the play position, so without this the next Play would resume
  // mid-sound.
  Reported(__LINE__, m_pBuffer->SetCurrentPosition(0));
  return true;
}

bool CZanDirectSoundBufferBase::SetVolume(int32_t percent) {
  return SetVolumeRaw(Zan_VolumeFromPercent(percent));
}

bool CZanDirectSoundBufferBase::SetVolumeRaw(int32_t volume) {
  // Refused before DirectSound is called, so a buffer without volume control returns false and
  // nothing is reported.
  if ((m_dwCaps & DSBCAPS_CTRLVOLUME) == 0) {
    return false;
  }
  return Reported(__LINE__, m_pBuffer->SetVolume(volume));
}

int32_t CZanDirectSoundBufferBase::GetVolume() {
  int32_t volume = 0;
  if (!Reported(__LINE__, m_pBuffer->GetVolume(&volume))) {
    return 100;
  }
  return Zan_PercentFromVolume(volume);
}

bool CZanDirectSoundBufferBase::SetPan(int32_t percent) {
  return SetPanRaw(Zan_PanFromPercent(percent));
}

bool CZanDirectSoundBufferBase::SetPanRaw(int32_t pan) {
  if ((m_dwCaps & DSBCAPS_CTRLPAN) == 0) {
    return false;
  }
  return Reported(__LINE__, m_pBuffer->SetPan(pan));
}

// Records the new frequency only on success. The byte rate and duration are left to SetPitch.
bool CZanDirectSoundBufferBase::SetFrequency(uint32_t hz) {
  if (!FrequencyAllowed() || !Reported(__LINE__, m_pBuffer->SetFrequency(hz))) {
    return false;
  }
  m_dwFrequency = hz;
  return true;
}

bool CZanDirectSoundBufferBase::SetPitch(int32_t percent) {
  if (!FrequencyAllowed()) {
    return false;
  }
  const int64_t base = m_dwBaseFrequency;
  // Always counted from the base, so repeated calls don't compound: 22050 Hz at 50 gives 33075. At
  // -100 the result is 0, which the clamp raises to 101.
  int64_t hz = base + base * percent / 100;
  hz = std::clamp<int64_t>(hz, kPitchMinHz, kPitchMaxHz);
  if (!SetFrequency(static_cast<uint32_t>(hz))) {
    return false;
  }
  const int64_t baseRate = m_dwBaseBytesPerSec;
  int64_t rate = baseRate + baseRate * percent / 100;
  // With a base of 22050 Hz and 44100 bytes per second, -100 gives a rate of 0; following the
  // clamped 101 Hz makes it 202, so the duration stays finite.
  if (rate <= 0 && base != 0) {
    // At -100 % or below the rate follows the clamped frequency instead.
    rate = baseRate * hz / base;
  }
  m_dwBytesPerSec = static_cast<uint32_t>(std::clamp<int64_t>(rate, 0, UINT32_MAX));
  RecomputeDuration();
  return true;
}

bool CZanDirectSoundBufferBase::GetFormat(WAVEFORMATEX* format) {
  return Reported(__LINE__, m_pBuffer->GetFormat(format, sizeof(WAVEFORMATEX), nullptr));
}

bool CZanDirectSoundBufferBase::GetStatus(uint32_t* status) {
  return Reported(__LINE__, m_pBuffer->GetStatus(status));
}

bool CZanDirectSoundBufferBase::Fill(const void* data, uint32_t size) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t size1 = 0;
  uint32_t size2 = 0;
  // The locked range may come back in two parts; the second is null when there is only one.
  if (!Reported(__LINE__, m_pBuffer->Lock(0, size, &part1, &size1, &part2, &size2,
                                          DSBLOCK_ENTIREBUFFER))) {
    return false;
  }
  const auto* src = static_cast<const uint8_t*>(data);
  // DSBLOCK_ENTIREBUFFER makes DirectSound ignore the size passed to Lock, so these minimums are
  // what keep the copy within both the source data and the locked parts.
  uint32_t copied1 = std::min(size, size1);
  std::memcpy(part1, src, copied1);
  uint32_t copied2 = part2 != nullptr ? std::min(size - copied1, size2) : 0;
  if (copied2 > 0) {
    std::memcpy(part2, src + copied1, copied2);
  }
  return Reported(__LINE__, m_pBuffer->Unlock(part1, copied1, part2, copied2));
}

bool CZanDirectSoundBufferBase::PlayRaw() {
  return Reported(__LINE__, m_pBuffer->Play(0, 0, m_dwPlayFlags));
}

// Changes only the stored flags; a buffer already playing is affected at its next PlayRaw.
void CZanDirectSoundBufferBase::SetLooping(bool looping) {
  m_dwPlayFlags = looping ? (m_dwPlayFlags | kPlayLooping) : (m_dwPlayFlags & ~kPlayLooping);
}

// The base constructor has already read the copy's live settings; the owner's values then replace
// them.
CZanDirectSoundBufferInst::CZanDirectSoundBufferInst(IDirectSoundBuffer* buffer,
                                                     CZanDirectSoundMgr* mgr,
                                                     CZanDirectSoundBuffer* owner)
    : CZanDirectSoundBufferBase(buffer, mgr), m_pOwner(owner) {
  if (owner == nullptr) {
    return;
  }
  // The copied buffer may be playing at a pitch; taking the owner's base values keeps pitches
  // from compounding on duplicates.
  m_dwBaseFrequency = owner->GetBaseFrequency();
  m_lVolume = owner->GetBaseVolume();
  m_lPan = owner->GetBasePan();
  m_dwSize = owner->GetSize();
  m_dwBaseBytesPerSec = owner->m_dwBaseBytesPerSec;
  m_dwBytesPerSec = owner->GetBytesPerSec();
  RecomputeDuration();
}

// The null owner keeps the base from copying settings out of an object still under construction.
// Registering itself afterwards means the instance list is never empty.
CZanDirectSoundBuffer::CZanDirectSoundBuffer(IDirectSoundBuffer* buffer, CZanDirectSoundMgr* mgr)
    : CZanDirectSoundBufferInst(buffer, mgr, nullptr) {
  m_pOwner = this;
  m_Instances.push_back(this);
}

void CZanDirectSoundBuffer::InitLoaded(const WAVEFORMATEX& format, uint32_t size) {
  m_dwBaseFrequency = format.nSamplesPerSec;
  SetSizeAndRate(size, format.nAvgBytesPerSec);
}

// The new instance goes to the front of the list, where GetFreeInstance picks it up. It lives as
// long as this sound; if it can't be allocated, the raw copy has no owner yet and is released
// here.
CZanDirectSoundBufferInst* CZanDirectSoundBuffer::Duplicate() {
  IDirectSoundBuffer* copy = nullptr;
  if (!Reported(__LINE__, m_pMgr->GetDevice()->DuplicateSoundBuffer(m_pBuffer, &copy))) {
    return nullptr;
  }
  auto* inst = new (std::nothrow) CZanDirectSoundBufferInst(copy, m_pMgr, this);
  if (inst == nullptr) {
    copy->Release();
    return nullptr;
  }
  m_Duplicates.emplace_back(inst);
  m_Instances.push_front(inst);
  return inst;
}

CZanDirectSoundBufferInst* CZanDirectSoundBuffer::GetFreeInstance() {
  auto chosen =
      std::find_if(m_Instances.begin(), m_Instances.end(), [](CZanDirectSoundBufferInst* i) {
        if (!i->IsValid()) {
          return false;
        }
        uint32_t status = 0;
        // An instance whose status cannot be read is taken too.
        return !i->GetStatus(&status) || (status & DSBSTATUS_PLAYING) == 0;
      });
  if (chosen != m_Instances.end()) {
    CZanDirectSoundBufferInst* inst = *chosen;
    // The last playback may have left its own settings on this instance. Refusals are ignored, and
    // a fresh duplicate skips this step.
    inst->SetVolumeRaw(m_lVolume);
    inst->SetPanRaw(m_lPan);
    inst->SetFrequency(m_dwBaseFrequency);
  } else {
    if (Duplicate() == nullptr) {
      return nullptr;
    }
    chosen = m_Instances.begin();
  }
  // Splicing relinks the node without invalidating the iterator. With A, B, C in the list and B
  // chosen, the order becomes A, C, B, so B is considered last next time.
  m_Instances.splice(m_Instances.end(), m_Instances, chosen);
  return m_Instances.back();
}

bool CZanDirectSoundBuffer::Play(int32_t volume, int32_t pan, int32_t pitch, bool loop) {
  CZanDirectSoundBufferInst* inst = GetFreeInstance();
  if (inst == nullptr) {
    return false;
  }
  // Every step runs, so the sound starts even when one of the settings was refused.
  bool ok = inst->SetVolume(volume);
  // The call stands left of && so that an earlier failure can't skip it. False therefore doesn't
  // mean silence: with frequency control off, SetPitch refuses and the sound still plays.
  ok = inst->SetPan(pan) && ok;
  ok = inst->SetPitch(pitch) && ok;
  inst->SetLooping(loop);
  ok = inst->PlayRaw() && ok;
  return ok;
}

// Plays on the loaded buffer itself, never on a duplicate, and so changes the settings of whatever
// it is already playing. While it loops, GetFreeInstance passes over it.
bool CZanDirectSoundBuffer::PlayLooped(int32_t volume) {
  bool ok = SetVolume(volume);
  ok = SetPan(0) && ok;
  ok = SetPitch(0) && ok;
  SetLooping(true);
  ok = PlayRaw() && ok;
  return ok;
}

void CZanDirectSoundBuffer::StopAll() {
  for (CZanDirectSoundBufferInst* inst : m_Instances) {
    inst->Stop();
  }
}

bool CZanDirectSoundBuffer::FadeVolume(int32_t targetVolume, uint32_t durationMs, bool stopAtEnd) {
  // Drops an earlier fade of this sound, or both would set its volume on each update. The fade
  // acts on the loaded buffer only, not on its duplicates.
  m_pMgr->RemoveEffects(CZanDirectSoundMgr::kEffectVolume, this);
  if (durationMs == 0) {
    SetVolume(targetVolume);
    // A fade to the end that takes no time ends at once.
    if (stopAtEnd) {
      Stop();
    }
    return true;
  }
  return m_pMgr->AddVolumeEffect(this, targetVolume, durationMs, stopAtEnd);
}
