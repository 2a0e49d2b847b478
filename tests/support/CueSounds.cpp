/*
 * Puts silent sounds under the cue names and turns each buffer start that the audio layer reports
 * back into a name, pan, pitch and loop flag. The constructor only gathers names; Fill then builds
 * a one-sound archive, makes a sound for each name and installs the start hook. From there Hear
 * looks up which named sound owns the started buffer and appends to m_Starts and m_Names, which
 * the query methods read. Add needs the archive and so has to follow Fill, and the hook is removed
 * when the helper ends.
 */
#include "CueSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/kel/KelNameMap.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "app/sound/ZanDirectSoundVolume.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/cue/SoundCues.h"
#include "platform/audio/DsTestHooks.h"
#include "RezFixtures.h"
#include "WavWriter.h"

namespace {

// The names the game cues by that have no row in the cue table: the goal fanfares and splashes,
// the screens' selection changes, the monitor's typing and the layout items' travel sounds.
constexpr const char* kOtherCues[] = {
    "GAME_FANFARE_LEVELPASSED",          "GAME_FANFARE_POINTSGOALMETSPLASH",
    "GAME_FANFARE_SHIPPINGGOALMETSPLASH", "GAME_FANFARE_SPECIALGOALMETSPLASH",
    "GAME_SHIPS_COUNTER",                "GAME_MONITOR_CHARACTER",
    "PATCH_CHANGE",                      "SCORES_CHANGE",
    "GAME_LAYOUT_DEFAULT",               "GAME_LAYOUT_DOCKED",
};

// A rate whose hundredth is whole, so a pitch step reads back exactly.
constexpr uint32_t kRate = 44100;

// The percent pan DirectSound's pan came from.
int32_t PanPercent(int32_t raw) {
  // The conversion is inverted by trying all 201 percents from the left. Should two percents give
  // the same raw pan, the lower one is reported.
  for (int32_t percent = -100; percent <= 100; ++percent) {
    if (Zan_PanFromPercent(percent) == raw) {
      return percent;
    }
  }
  ADD_FAILURE() << "no percent pan gives " << raw;
  return 0;
}

}  // namespace

CueSounds::CueSounds() {
  for (const char* name : CueTableSounds()) {
    m_CueNames.emplace_back(name);
  }
  m_CueNames.insert(m_CueNames.end(), std::begin(kOtherCues), std::end(kOtherCues));
}

// The hook holds this object's address, so it must be gone before the members are.
CueSounds::~CueSounds() { ZanDsSetStartHook(nullptr); }

void CueSounds::Fill() {
  ASSERT_NE(g_ZanKel.m_pSoundMgr, nullptr) << "the root is not running";
  // 44100 / 100 gives 441 zero samples, 10 ms of mono silence.
  const std::vector<uint8_t> wav =
      ZanTestWav::Pcm16(1, kRate, std::vector<int16_t>(kRate / 100, 0));
  // The bytes and the manager over them are members because Add comes back for the same item
  // later.
  m_Archive = rezfix::Archive({{"CUE.WAV", {wav.begin(), wav.end()}}});
  m_pRez = std::make_unique<CZanRezMgr>();
  ASSERT_TRUE(m_pRez->OpenFromMemory(m_Archive.data(), m_Archive.size()));
  for (const std::string& name : m_CueNames) {
    Put(name);
  }
  // What an earlier Fill heard is dropped, and the hook comes last, so making the sounds is not
  // heard.
  Clear();
  ZanDsSetStartHook([this](IDirectSoundBuffer* buffer) { Hear(buffer); });
}

void CueSounds::Add(const std::string& name) {
  m_CueNames.push_back(name);
  Put(name);
}

void CueSounds::Put(const std::string& name) {
  // A sound already there is left untouched, with its own replay interval. This also makes a name
  // listed twice harmless.
  if (Sound(name.c_str()) != nullptr) {
    return;
  }
  ASSERT_NE(m_pRez, nullptr) << "Fill first";
  CZanRezItem* item = m_pRez->GetRoot()->FindItemByPathAndType("CUE", KelItemType("WAV"));
  ASSERT_NE(item, nullptr);
  CSound* sound = g_ZanKel.m_pSoundMgr->CreateFromRezItem(name.c_str(), item);
  ASSERT_NE(sound, nullptr) << name;
  // Without an interval, a cue repeated at the same moment still starts each time.
  sound->m_dwMinInterval = 0;
}

void CueSounds::Clear() {
  m_Starts.clear();
  m_Names.clear();
}

std::vector<int32_t> CueSounds::Pans() const {
  std::vector<int32_t> pans;
  for (const Start& start : m_Starts) {
    pans.push_back(start.nPan);
  }
  return pans;
}

std::vector<int32_t> CueSounds::PansOf(std::string_view name) const {
  std::vector<int32_t> pans;
  for (const Start& start : m_Starts) {
    if (start.sName == name) {
      pans.push_back(start.nPan);
    }
  }
  return pans;
}

std::vector<std::string> CueSounds::Lines() const {
  std::vector<std::string> lines;
  for (const Start& start : m_Starts) {
    std::string line = start.sName;
    if (start.nPan != 0) {
      line += " pan " + std::to_string(start.nPan);
    }
    if (start.nPitch != 0) {
      line += " pitch " + std::to_string(start.nPitch);
    }
    lines.push_back(line);
  }
  return lines;
}

int32_t CueSounds::Count(std::string_view name) const {
  return static_cast<int32_t>(std::count(m_Names.begin(), m_Names.end(), name));
}

CSound* CueSounds::Sound(const char* name) {
  return g_ZanKel.m_pSoundMgr != nullptr ? KelFindByName(name, g_ZanKel.m_pSoundMgr) : nullptr;
}

void CueSounds::Hear(IDirectSoundBuffer* buffer) {
  // The search goes from names to buffer instances, since the hook passes just the raw buffer. The
  // first match ends it, so a start is noted once even if a name is listed twice; a buffer of no
  // listed sound is ignored.
  for (const std::string& name : m_CueNames) {
    CSound* sound = Sound(name.c_str());
    if (sound == nullptr || sound->m_pBuffer == nullptr) {
      continue;
    }
    for (CZanDirectSoundBufferInst* inst : sound->m_pBuffer->GetInstances()) {
      if (inst->GetDirectSoundBuffer() != buffer) {
        continue;
      }
      int32_t pan = 0;
      inst->GetDirectSoundBuffer()->GetPan(&pan);
      const double base = sound->m_pBuffer->GetBaseFrequency();
      // The pitch is the change from the base rate in percent: 57330 against 44100 is 13230 * 100
      // / 44100 = 30.
      const auto pitch =
          static_cast<int32_t>(std::lround((inst->GetFrequency() - base) * 100 / base));
      const bool looped = (inst->GetPlayFlags() & CZanDirectSoundBufferBase::kPlayLooping) != 0;
      m_Starts.push_back({name, PanPercent(pan), pitch, looped});
      // Kept in step with m_Starts: the same index is the same start.
      m_Names.push_back(name);
      return;
    }
  }
}
