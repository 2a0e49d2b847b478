/*
 * Holds an animation command's sounds and wait. SetSounds resolves a text into sound pointers
 * once, and playing picks among them with a generator that all commands share.
 */
#include "app/kel/AniCmd.h"

#include <string>

#include "app/kel/KelClock.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "platform/win32/Clock.h"

ZAN_DEFINE_CLASS_NAME(CAniCmd, "CAniCmd")

namespace {

bool g_bRandomSeeded = false;
uint32_t g_dwRandom = 0;

bool IsSeparator(char c) { return static_cast<signed char>(c) <= 33; }

}  // namespace

uint32_t KelAniNextRandom() {
  if (!g_bRandomSeeded) {
    g_dwRandom = timeGetTime();
    g_bRandomSeeded = true;
  }
  g_dwRandom = g_dwRandom * 214013u + 2531011u;
  return g_dwRandom;
}

void KelAniResetRandomForTests() {
  g_bRandomSeeded = false;
  g_dwRandom = 0;
}

void CAniCmd::SetSounds(const char* text, size_t length, CSoundMgr* soundMgr) {
  m_Sounds.clear();
  size_t i = 0;
  while (i < length) {
    while (i < length && IsSeparator(text[i])) {
      ++i;
    }
    const size_t start = i;
    while (i < length && !IsSeparator(text[i])) {
      ++i;
    }
    if (i > start && i - start <= kMaxSoundName) {
      const std::string name(text + start, i - start);
      m_Sounds.push_back(KelFindByName(name.c_str(), soundMgr));
    }
  }
  m_nSoundCount = static_cast<int32_t>(m_Sounds.size());
}

void CAniCmd::PlayRandomSound() {
  if (m_Sounds.empty()) {
    return;
  }
  // A generator value of 2531011 shifts down to 38, so of 4 sounds index 2 is picked. The entry
  // there may be null, which plays nothing.
  const uint32_t index = ((KelAniNextRandom() >> 16) & 0x7FFF) % m_Sounds.size();
  if (CSound* sound = m_Sounds[index]) {
    sound->Start(g_KelSoundVolume, 0, 0);
  }
}

void CAniCmd::SkipRandomSound() {
  // Advances the generator just as playing would, so muting one command does not change the later
  // picks of others.
  if (!m_Sounds.empty()) {
    KelAniNextRandom();
  }
}

int64_t CAniCmd::Duration() const {
  // 22 ms stands for one update step.
  if (m_nWait <= 0) {
    return 22;
  }
  // A wait of 5 gives 110 ms when counted in steps and 5 ms otherwise.
  return (m_wFlags & kWaitInSteps) != 0 ? int64_t{m_nWait} * 22 : m_nWait;
}
