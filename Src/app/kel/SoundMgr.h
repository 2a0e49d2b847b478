#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/kel/KelObj.h"
#include "foundation/collection/ZanCollectionMapHash.h"
#include "foundation/collection/ZanIteratorMapHash.h"

class CSound;
class CSoundDecoderBase;
class CZanDirectSoundBuffer;
class CZanDirectSoundMgr;
class CZanRezDir;
class CZanRezItem;

// The root's named sounds, without regard to case; the table owns them. WAV items load as they
// are, other item types through the registered decoders. Nothing here logs: every failure is a
// result. While the no-device flag is set every load, play and walk is refused.
class CSoundMgr : public CKelObj {
public:
  static constexpr size_t kDecoderSlots = 10;
  // Composed names this long or longer are skipped: a shortened one could meet another's.
  static constexpr size_t kMaxComposedName = 256;

  explicit CSoundMgr(CZanKel* kel) : CKelObj(kel, 0) {}
  ~CSoundMgr() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pDirectSoundMgr != nullptr || m_bNoDevice; }
  // Deletes every sound and terminates the DirectSound manager, which the table then forgets.
  void Free() override;
  int32_t TypeId() override { return 0; }

  bool Play(const char* name);
  bool PlayEx(const char* name, int32_t volume, int32_t pan, int32_t pitch);
  // One sound from one item, registered under the name when it is not taken; a sound that was
  // not registered belongs to the caller. Null without a way to make it.
  CSound* CreateFromRezItem(const char* name, CZanRezItem* item);
  // Loads a folder tree; the number of sounds added. The first sound of a name stays.
  int32_t LoadFromRezDir(CZanRezDir* dir, const char* prefix, const char* separator);
  bool Remove(const char* name);
  // Removes every sound named like prefix + "_", or like the start of it; the number removed.
  int32_t RemoveByPrefix(const char* prefix);
  // The walk over the table: a fresh walk each time GetFirstSound is called.
  CSound* GetFirstSound();
  CSound* GetNextSound();
  bool SetPrimaryFormatFromSound(CSound* sound);
  bool StopAllButMusic();
  bool SetMusicVolume(int32_t volume);
  // Registers g_pOggVorbisDecoder in the first empty slot; false when every slot is taken.
  bool AddDecoder();
  int32_t GetCount() const { return m_Map.GetCount(); }

  CZanCollectionMapHash m_Map;
  std::unique_ptr<CZanIteratorMapHash> m_pWalk;
  CZanDirectSoundMgr* m_pDirectSoundMgr = nullptr;
  bool m_bNoDevice = false;
  uint32_t m_dwDefaultMinInterval = 0;
  std::array<CSoundDecoderBase*, kDecoderSlots> m_Decoders{};

private:
  // A sound around a new buffer; null without one.
  CSound* NewSound(CZanDirectSoundBuffer* buffer);
  CSound* MakeFromWav(CZanRezItem* item);
  CSound* MakeWithDecoder(CZanRezItem* item, CSoundDecoderBase* decoder);
  // Keys the sound by the name and adds it unless the name is empty or taken; true when added.
  bool Register(CSound* sound, const char* name);
  // Loads the directory's own items under the prefix; the number of sounds made.
  int32_t LoadItems(CZanRezDir* dir, const char* prefix, const char* separator);
  void ReportProgress(CZanRezItem* item);
  void Delete(CSound* sound);
  bool CanReachInstances();
  template <class Visit>
  bool ForEachInstance(bool music, Visit visit);
};

CSound* KelFindByName(const char* name, CSoundMgr* mgr);
