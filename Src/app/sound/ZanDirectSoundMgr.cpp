/*
 * Opens the DirectSound device and owns the sounds and fades made on it. WAV items and
 * caller-supplied samples both end in MakeFilledBuffer, by way of a PCM conversion where the
 * format needs one. Init must succeed before buffers can be made, and UpdateEffects must be called
 * repeatedly for fades to advance. Fades point at buffers without owning them, so a buffer's fades
 * are dropped before the buffer is destroyed.
 */
#include "app/sound/ZanDirectSoundMgr.h"

#include <new>
#include <vector>

#include "app/sound/ZanDirectSoundError.h"
#include "app/sound/ZanDirectSoundVolume.h"
#include "app/sound/ZanWav.h"
#include "foundation/log/ZanLogFile.h"
#include "platform/win32/Clock.h"

namespace {

// The mixer plays 8- and 16-bit PCM; everything else, wider PCM included, is converted first.
bool NeedsConversion(const WAVEFORMATEX& format) {
  return format.wFormatTag != WAVE_FORMAT_PCM || format.wBitsPerSample > 16;
}

}  // namespace

CZanDirectSoundMgr::CVolumeEffect::CVolumeEffect(CZanDirectSoundBuffer* buffer,
                                                 int32_t targetVolume, int32_t startVolume,
                                                 uint32_t durationMs, uint32_t startTime,
                                                 bool stopAtEnd)
    : CBaseEffect(kEffectVolume, buffer),
      m_bStopAtEnd(stopAtEnd),
      m_nTargetVolume(targetVolume),
      m_nStartVolume(startVolume),
      m_dwDuration(durationMs),
      m_dwStartTime(startTime) {}

// Computes the volume from the time since the start rather than in steps, so irregular updates
// don't distort the fade. A buffer that is no longer playing ends its fade early, with its volume
// left as it is.
bool CZanDirectSoundMgr::CVolumeEffect::Update(uint32_t now) {
  // Signed, so a start time a tick ahead reads as 0 rather than as 49 days.
  int64_t elapsed = static_cast<int32_t>(now - m_dwStartTime);
  elapsed = elapsed < 0 ? 0 : elapsed;
  bool done = elapsed >= m_dwDuration;
  if (done) {
    elapsed = m_dwDuration;
  }
  uint32_t status = 0;
  if (m_pBuffer->GetStatus(&status) && (status & DSBSTATUS_PLAYING) != 0) {
    // A finished fade is at its target, which also spares a fade of no length the division.
    int64_t span = m_nTargetVolume - m_nStartVolume;
    // From 100 to 0 over 1000 ms, 250 ms in: the span is -100, -100 * 250 / 1000 is -25, and the
    // volume becomes 75. The 64-bit span keeps the product from overflowing.
    m_pBuffer->SetVolume(
        done ? m_nTargetVolume
             : static_cast<int32_t>(m_nStartVolume + span * elapsed / m_dwDuration));
    if (!done) {
      return true;
    }
  }
  // Reached when the fade is complete and also when the buffer wasn't playing; in the second case
  // Stop still rewinds it.
  if (m_bStopAtEnd) {
    m_pBuffer->Stop();
  }
  return false;
}

// Jumps straight to the fade's end state. A buffer that isn't playing is left untouched.
bool CZanDirectSoundMgr::CVolumeEffect::Finish() {
  uint32_t status = 0;
  if (m_pBuffer->GetStatus(&status) && (status & DSBSTATUS_PLAYING) != 0) {
    if (m_bStopAtEnd) {
      m_pBuffer->Stop();
    } else {
      m_pBuffer->SetVolume(m_nTargetVolume);
    }
  }
  return true;
}

CZanDirectSoundMgr::CZanDirectSoundMgr() { Zan_VolumeTable(); }

CZanDirectSoundMgr::~CZanDirectSoundMgr() {
  if (m_bInitialized) {
    Term();
  }
}

bool CZanDirectSoundMgr::Init(uint32_t cooperativeLevel, const void* window) {
  // A second Init closes the old device first, which destroys its sounds; pointers to them become
  // invalid.
  if (m_bInitialized) {
    Term();
  }
  if (DirectSoundCreate(nullptr, &m_pDirectSound, nullptr) < 0) {
    m_pDirectSound = nullptr;
    return false;
  }
  if (HRESULT hr = m_pDirectSound->SetCooperativeLevel(window, cooperativeLevel); hr < 0) {
    Zan_ReportDirectSoundError(__LINE__, hr);
    // Released and cleared, so the manager stays uninitialised and Init can be tried again.
    m_pDirectSound->Release();
    m_pDirectSound = nullptr;
    return false;
  }
  m_dwLastEffectTime = 0;
  m_dwExtraPrimaryFlags = 0;
  m_dwCoopLevel = cooperativeLevel;
  m_bInitialized = true;
  return true;
}

void CZanDirectSoundMgr::Term() {
  if (!m_bInitialized) {
    return;
  }
  // RemoveBuffer does nothing once m_bInitialized is false, so the flag must stay set until this
  // loop is over, or it would never end. The buffers also have to go before the device is
  // released.
  while (!m_Buffers.empty()) {
    RemoveBuffer(m_Buffers.front().get());
  }
  m_Effects.clear();
  if (m_pPrimaryBuffer != nullptr) {
    m_pPrimaryBuffer->Release();
    m_pPrimaryBuffer = nullptr;
  }
  m_pDirectSound->Release();
  m_pDirectSound = nullptr;
  m_strDriverModule.clear();
  m_bNoFrequencyControl = false;
  m_bInitialized = false;
}

// The returned sound belongs to the manager and stays valid until RemoveBuffer or Term.
CZanDirectSoundBuffer* CZanDirectSoundMgr::LoadWav(const void* data, uint32_t size) {
  if (!m_bInitialized) {
    return nullptr;
  }
  ZanWavData wav;
  if (!Zan_ParseWav(data, size, wav)) {
    g_Log.PrintfAndKeep("LoadWav: not a usable WAV item (%u bytes)\n", size);
    return nullptr;
  }
  // Checked before conversion, so a compressed sound with more than two channels is refused as
  // well.
  if (wav.format.nChannels > 2) {
    g_Log.PrintfAndKeep("LoadWav: a sound of %u channels cannot be played, only mono or stereo\n",
                        wav.format.nChannels);
    return nullptr;
  }
  if (NeedsConversion(wav.format)) {
    // The converter reads the codec data that follows the record in the item.
    return MakeConvertedBuffer(reinterpret_cast<const WAVEFORMATEX*>(wav.pFormatChunk),
                               wav.nFormatChunkSize, wav.pSamples, wav.nSamplesSize);
  }
  return MakeFilledBuffer(&wav.format, wav.pSamples, wav.nSamplesSize);
}

CZanDirectSoundBuffer* CZanDirectSoundMgr::CreateBufferFromPcm(const WAVEFORMATEX* format,
                                                               const void* data, uint32_t size) {
  if (!m_bInitialized || format == nullptr || data == nullptr || size == 0) {
    return nullptr;
  }
  if (NeedsConversion(*format)) {
    // The caller's record carries its codec data after it.
    return MakeConvertedBuffer(format, sizeof(WAVEFORMATEX) + format->cbSize, data, size);
  }
  return MakeFilledBuffer(format, data, size);
}

CZanDirectSoundBuffer* CZanDirectSoundMgr::MakeConvertedBuffer(const WAVEFORMATEX* format,
                                                               uint32_t formatSize,
                                                               const void* data, uint32_t size) {
  std::vector<uint8_t> pcm;
  WAVEFORMATEX pcmFormat{};
  if (!Zan_ConvertToPcm16(format, formatSize, data, size, pcm, pcmFormat)) {
    g_Log.PrintfAndKeep("Sound format %u cannot be converted to PCM\n", format->wFormatTag);
    return nullptr;
  }
  // The converted samples live only in this local vector; Fill copies them into the buffer before
  // it goes away.
  return MakeFilledBuffer(&pcmFormat, pcm.data(), static_cast<uint32_t>(pcm.size()));
}

CZanDirectSoundBuffer* CZanDirectSoundMgr::MakeFilledBuffer(const WAVEFORMATEX* format,
                                                            const void* data, uint32_t size) {
  CZanDirectSoundBuffer* buffer = CreateBuffer(format, size);
  if (buffer != nullptr && !buffer->Fill(data, size)) {
    // CreateBuffer has already put the sound in m_Buffers, so a failed fill must take it out
    // again.
    RemoveBuffer(buffer);
    return nullptr;
  }
  return buffer;
}

CZanDirectSoundBuffer* CZanDirectSoundMgr::CreateBuffer(const WAVEFORMATEX* format, uint32_t size) {
  if (!m_bInitialized || format == nullptr || format->wFormatTag != WAVE_FORMAT_PCM || size == 0) {
    return nullptr;
  }
  WAVEFORMATEX copy = *format;
  // Plain PCM has no codec data after the record, so a leftover count from the caller is cleared
  // in the copy.
  copy.cbSize = 0;
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = kLoadedBufferFlags;
  desc.dwBufferBytes = size;
  desc.lpwfxFormat = &copy;
  IDirectSoundBuffer* dsb = nullptr;
  if (HRESULT hr = m_pDirectSound->CreateSoundBuffer(&desc, &dsb, nullptr); hr < 0) {
    Zan_ReportDirectSoundError(__LINE__, hr);
    return nullptr;
  }
  auto* buffer = new (std::nothrow) CZanDirectSoundBuffer(dsb, this);
  if (buffer == nullptr) {
    // Until the wrapper exists nothing else owns the DirectSound buffer; afterwards the wrapper's
    // destructor releases it.
    dsb->Release();
    return nullptr;
  }
  m_Buffers.emplace_back(buffer);
  // Gives the sound its size and byte rate; without this its duration would stay 0.
  buffer->InitLoaded(copy, size);
  return buffer;
}

void CZanDirectSoundMgr::RemoveBuffer(CZanDirectSoundBuffer* buffer) {
  if (!m_bInitialized || buffer == nullptr) {
    return;
  }
  // Must come first: a fade left behind would use a dangling pointer at the next update. The
  // removal below also destroys the sound's duplicates.
  RemoveEffects(kEffectAny, buffer);
  m_Buffers.remove_if([buffer](const auto& b) { return b.get() == buffer; });
}

bool CZanDirectSoundMgr::SetPrimaryFormat(const WAVEFORMATEX* format) {
  if (!CreatePrimaryBuffer()) {
    return false;
  }
  if (HRESULT hr = m_pPrimaryBuffer->SetFormat(format); hr < 0) {
    Zan_ReportDirectSoundError(__LINE__, hr);
    return false;
  }
  return true;
}

bool CZanDirectSoundMgr::CreatePrimaryBuffer() {
  // At the normal level the primary format belongs to the system.
  if (!m_bInitialized || m_dwCoopLevel == DSSCL_NORMAL) {
    return false;
  }
  // An existing primary buffer is kept, so SetPrimaryFormat can be called repeatedly.
  if (m_pPrimaryBuffer != nullptr) {
    return true;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  // Size and format stay zero because DirectSound requires that for a primary buffer; the format
  // is set afterwards through SetFormat.
  desc.dwFlags = m_dwExtraPrimaryFlags | DSBCAPS_PRIMARYBUFFER;
  if (HRESULT hr = m_pDirectSound->CreateSoundBuffer(&desc, &m_pPrimaryBuffer, nullptr); hr < 0) {
    Zan_ReportDirectSoundError(__LINE__, hr);
    m_pPrimaryBuffer = nullptr;
    return false;
  }
  return true;
}

// True means there were fades on entry, even if the clock hadn't moved or the last one ended in
// this call.
bool CZanDirectSoundMgr::UpdateEffects() {
  if (!m_bInitialized || m_Effects.empty()) {
    return false;
  }
  uint32_t now = timeGetTime();
  // The clock only moves forward, so another reading is a later one, across the 32-bit wrap too.
  if (now != m_dwLastEffectTime) {
    m_dwLastEffectTime = now;
    for (auto it = m_Effects.begin(); it != m_Effects.end();) {
      // Taken before the update, since erasing the element invalidates its iterator.
      auto next = std::next(it);
      if (!(*it)->Update(now)) {
        m_Effects.erase(it);
      }
      it = next;
    }
  }
  return true;
}

// Effects are deleted without Finish, so the volume stays wherever the fade had brought it.
void CZanDirectSoundMgr::RemoveEffects(uint32_t kind, CZanDirectSoundBuffer* buffer) {
  m_Effects.remove_if([kind, buffer](const auto& e) {
    return (kind == kEffectAny || e->GetKind() == kind) && e->GetBuffer() == buffer;
  });
}

bool CZanDirectSoundMgr::AddVolumeEffect(CZanDirectSoundBuffer* buffer, int32_t targetVolume,
                                         uint32_t durationMs, bool stopAtEnd) {
  if (!m_bInitialized) {
    return false;
  }
  // The fade starts from the buffer's current volume, or from 100 if that can't be read. Earlier
  // fades of the same buffer aren't removed here; FadeVolume does that before calling.
  auto* effect = new (std::nothrow) CVolumeEffect(buffer, targetVolume, buffer->GetVolume(),
                                                  durationMs, timeGetTime(), stopAtEnd);
  if (effect == nullptr) {
    return false;
  }
  m_Effects.emplace_front(effect);
  return true;
}

bool CZanDirectSoundMgr::EnumCallback(ZanSoundGuid*, const char*, const char* module,
                                      void* context) {
  auto* mgr = static_cast<CZanDirectSoundMgr*>(context);
  if (mgr != nullptr && module != nullptr && module[0] != '\0') {
    mgr->m_strDriverModule = module;
  }
  // True lets the enumeration go on, so a later driver can replace the stored name.
  return true;
}
