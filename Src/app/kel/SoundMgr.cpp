/*
 * Turns archive items into named sounds, plays them by name and removes them. An item's bytes
 * become a DirectSound buffer, directly for WAV or through a decoder otherwise, then a CSound, and
 * Register puts that into m_Map, which owns it until Delete. Free deletes the sounds before it
 * terminates the DirectSound manager, because a sound being deleted still has a buffer to hand
 * back. GetFirstSound, GetNextSound and the operations on playing instances share the single walk
 * m_pWalk, so walks cannot be nested.
 */
#include "app/kel/SoundMgr.h"

#include <string>

#include "app/kel/AniMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelFindByName.h"
#include "app/kel/KelNameMap.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundDecoderBase.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/log/ZanMissingItems.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/util/ZanStartupGlobals.h"

ZAN_DEFINE_CLASS_NAME(CSoundMgr, "CSoundMgr")

CSoundMgr::~CSoundMgr() { CSoundMgr::Free(); }

CSound* KelFindByName(const char* name, CSoundMgr* mgr) {
  return mgr != nullptr ? static_cast<CSound*>(KelFindByName(name, mgr->m_Map)) : nullptr;
}

void CSoundMgr::Delete(CSound* sound) {
  // Animation commands hold plain pointers to the sounds they name.
  if (m_pKel != nullptr && m_pKel->m_pAniMgr != nullptr) {
    m_pKel->m_pAniMgr->ForgetSound(sound);
  }
  delete sound;
}

void CSoundMgr::Free() {
  // The walk refers to the table, so it goes before the table is emptied.
  m_pWalk.reset();
  KelTakeAll(m_Map, [this](CZanObject* sound) { Delete(static_cast<CSound*>(sound)); });
  if (m_pDirectSoundMgr != nullptr) {
    m_pDirectSoundMgr->Term();
  }
  m_pDirectSoundMgr = nullptr;
}

bool CSoundMgr::Play(const char* name) { return PlayEx(name, g_KelSoundVolume, 0, 0); }

bool CSoundMgr::PlayEx(const char* name, int32_t volume, int32_t pan, int32_t pitch) {
  if (m_bNoDevice) {
    return false;
  }
  CSound* sound = KelFindByName(name, this);
  if (sound == nullptr) {
    ZanReportMissingItem("sound", name);
    return false;
  }
  return sound->Start(volume, pan, pitch);
}

CSound* CSoundMgr::NewSound(CZanDirectSoundBuffer* buffer) {
  if (buffer == nullptr) {
    return nullptr;
  }
  // The id is the table's current size and so not unique: after a removal, a new sound can get the
  // id of one still in the table.
  auto* sound = new CSound(m_pKel, m_Map.GetCount());
  sound->m_pBuffer = buffer;
  return sound;
}

CSound* CSoundMgr::MakeFromWav(CZanRezItem* item) {
  const uint8_t* bytes = item->Load();
  CZanDirectSoundBuffer* buffer = bytes != nullptr && m_pDirectSoundMgr != nullptr
                                      ? m_pDirectSoundMgr->LoadWav(bytes, item->GetSize())
                                      : nullptr;
  // The item's bytes are given up on success and failure alike; a null buffer then becomes a null
  // sound.
  item->FreeData();
  return NewSound(buffer);
}

CSound* CSoundMgr::MakeWithDecoder(CZanRezItem* item, CSoundDecoderBase* decoder) {
  const uint8_t* bytes = item->Load();
  // The decoded block and its format belong to this method and are freed when it returns, after
  // the buffer has been made from them.
  std::unique_ptr<uint8_t[]> pcm;
  std::unique_ptr<WAVEFORMATEX> format;
  uint32_t pcmSize = 0;
  CZanDirectSoundBuffer* buffer = nullptr;
  if (bytes != nullptr && m_pDirectSoundMgr != nullptr &&
      decoder->Decode(bytes, item->GetSize(), pcm, format, pcmSize)) {
    buffer = m_pDirectSoundMgr->CreateBufferFromPcm(format.get(), pcm.get(), pcmSize);
  }
  item->FreeData();
  return NewSound(buffer);
}

bool CSoundMgr::Register(CSound* sound, const char* name) {
  if (sound == nullptr || sound->m_pBuffer == nullptr || name == nullptr || *name == 0) {
    return false;
  }
  // The name is set first because Add takes its key from the sound itself. A sound refused as a
  // duplicate therefore carries the name without being in the table.
  KelSetNameKey(&sound->m_Name, name);
  if (!m_Map.Add(&sound->m_Name, sound)) {
    return false;
  }
  // The default is read once, here; changing it later affects only sounds registered afterwards.
  sound->m_dwMinInterval = m_dwDefaultMinInterval;
  return true;
}

CSound* CSoundMgr::CreateFromRezItem(const char* name, CZanRezItem* item) {
  if (item == nullptr || m_bNoDevice) {
    return nullptr;
  }
  CSound* sound = nullptr;
  if (item->GetTypeCode() == KelItemType("WAV")) {
    sound = MakeFromWav(item);
  } else {
    for (CSoundDecoderBase* decoder : m_Decoders) {
      if (decoder == nullptr) {
        break;
      }
      if (decoder->m_dwType == item->GetTypeCode()) {
        sound = MakeWithDecoder(item, decoder);
        break;
      }
    }
  }
  // The result is ignored, so the sound comes back whether or not the table took it. A caller can
  // tell who owns it by looking up the name and comparing the pointers.
  Register(sound, name);
  return sound;
}

void CSoundMgr::ReportProgress(CZanRezItem* item) {
  if (m_pKel != nullptr && m_pKel->m_pfnLoadProgress != nullptr) {
    // The callback receives only the root, so the current item is passed through m_pLoadItem,
    // which stays set afterwards.
    m_pKel->m_pLoadItem = item;
    m_pKel->m_pfnLoadProgress(m_pKel);
  }
}

int32_t CSoundMgr::LoadItems(CZanRezDir* dir, const char* prefix, const char* separator) {
  int32_t count = 0;
  const uint32_t wav = KelItemType("WAV");
  for (CZanRezType* type = dir->GetFirstType(); type != nullptr; type = type->GetNextInHash()) {
    for (CZanRezItem* item = type->GetFirstItem(); item != nullptr; item = item->GetNextInHash()) {
      std::string name;
      if (!CImageMgr::ComposeName(prefix, separator, item->GetName(), &name)) {
        continue;
      }
      auto made = [&](CSound* sound) {
        if (sound == nullptr) {
          return;
        }
        // No one else could own a sound the table does not keep (an item without a name).
        if (!Register(sound, name.c_str())) {
          Delete(sound);
          return;
        }
        ++count;
        ReportProgress(item);
      };
      // Looking up the name before making the sound spares the loading and decoding of an item
      // whose name is taken.
      if (item->GetTypeCode() == wav && KelFindByName(name.c_str(), this) == nullptr) {
        made(MakeFromWav(item));
      }
      for (CSoundDecoderBase* decoder : m_Decoders) {
        if (decoder == nullptr) {
          break;
        }
        // The name is looked up again for each decoder, so two decoders of one type cannot both
        // add the item. A WAV item whose direct load failed also gets its chance here, unlike in
        // CreateFromRezItem.
        if (decoder->m_dwType == item->GetTypeCode() &&
            KelFindByName(name.c_str(), this) == nullptr) {
          made(MakeWithDecoder(item, decoder));
        }
      }
    }
  }
  return count;
}

int32_t CSoundMgr::LoadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator) {
  if (dir == nullptr || m_bNoDevice) {
    return 0;
  }
  const char* pre = prefix != nullptr ? prefix : "";
  const char* sep = separator != nullptr ? separator : "";
  // Subfolders load before the folder's own items. As the first sound of a name stays, one from a
  // subfolder wins over an equally named one loaded later from its parent.
  int32_t total = KelSumSubFolders(dir, pre, sep, [&](CZanRezDir* sub, const char* name) {
    return LoadFromRezDir(sub, name, sep);
  });
  return total + LoadItems(dir, pre, sep);
}

bool CSoundMgr::Remove(const char* name) {
  CSound* sound = KelFindByName(name, this);
  // The key lies inside the sound, so the entry must leave the table before the sound is deleted.
  if (sound == nullptr || !m_Map.Remove(&sound->m_Name)) {
    return false;
  }
  Delete(sound);
  return true;
}

int32_t CSoundMgr::RemoveByPrefix(const char* prefix) {
  // The matches are collected first, so the table is not changed while it is being searched.
  const std::vector<CZanObject*> matching = KelValuesByPrefix(m_Map, prefix);
  for (CZanObject* value : matching) {
    auto* sound = static_cast<CSound*>(value);
    m_Map.Remove(&sound->m_Name);
    Delete(sound);
  }
  return static_cast<int32_t>(matching.size());
}

CSound* CSoundMgr::GetFirstSound() {
  if (m_bNoDevice) {
    return nullptr;
  }
  m_pWalk = std::make_unique<CZanIteratorMapHash>(&m_Map);
  return GetNextSound();
}

CSound* CSoundMgr::GetNextSound() {
  if (m_pWalk == nullptr || !m_pWalk->HasNext()) {
    return nullptr;
  }
  // A fresh walk stands before the first entry, so it must step before it can read a value. Once
  // at the end, further calls keep returning null.
  m_pWalk->Next();
  return static_cast<CSound*>(m_pWalk->GetValue());
}

bool CSoundMgr::SetPrimaryFormatFromSound(CSound* sound) {
  if (sound == nullptr || sound->m_pBuffer == nullptr || m_pDirectSoundMgr == nullptr) {
    return false;
  }
  WAVEFORMATEX format{};
  if (!sound->m_pBuffer->GetFormat(&format)) {
    return false;
  }
  // A mono format is widened to stereo, and the fields derived from the channel count must follow:
  // 16-bit mono at 22050 Hz goes from a block of 2 bytes and 44100 bytes per second to 4 and
  // 88200.
  if (format.nChannels == 1) {
    format.nChannels = 2;
    format.nAvgBytesPerSec *= 2;
    format.nBlockAlign = static_cast<uint16_t>(format.nBlockAlign * 2);
  }
  return m_pDirectSoundMgr->SetPrimaryFormat(&format);
}

bool CSoundMgr::CanReachInstances() {
  return m_pDirectSoundMgr != nullptr && !m_pDirectSoundMgr->GetBuffers().empty() &&
         !m_Map.IsEmpty();
}

// True means that the table could be walked, not that an instance was visited. This restarts the
// shared walk, so it must not be called from inside a GetFirstSound loop, and a visitor must not
// start a walk either.
template <class Visit>
bool CSoundMgr::ForEachInstance(bool music, Visit visit) {
  if (!CanReachInstances()) {
    return false;
  }
  for (CSound* sound = GetFirstSound(); sound != nullptr; sound = GetNextSound()) {
    if (sound->m_pBuffer == nullptr || sound->IsMusic() != music) {
      continue;
    }
    for (CZanDirectSoundBufferInst* inst : sound->m_pBuffer->GetInstances()) {
      visit(inst);
    }
  }
  return true;
}

bool CSoundMgr::StopAllButMusic() {
  return ForEachInstance(false, [](CZanDirectSoundBufferInst* inst) { inst->Stop(); });
}

// Reaches only the instances that exist now; the volume is not stored for later ones.
bool CSoundMgr::SetMusicVolume(int32_t volume) {
  return ForEachInstance(true,
                         [volume](CZanDirectSoundBufferInst* inst) { inst->SetVolume(volume); });
}

bool CSoundMgr::AddDecoder() {
  for (size_t i = 0; i < kDecoderSlots; ++i) {
    if (m_Decoders[i] == nullptr) {
      m_Decoders[i] = g_pOggVorbisDecoder;
      // The loaders stop at the first empty slot, so the one after the new decoder is cleared to
      // end the list. The last slot has no follower; there the array's end stops them.
      if (i + 1 < kDecoderSlots) {
        m_Decoders[i + 1] = nullptr;
      }
      return true;
    }
  }
  return false;
}
