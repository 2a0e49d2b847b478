#include <cstring>

#include "gameplay/save/PlaySaveBlock.h"
#include "gameplay/save/SaveSections.h"
#include "shell/game/GameGlobals.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"

namespace {

// A section whose manager this build does not have: it writes its size in zeros and reads the
// same size back, so the stream keeps its shape. The tips keep their current tip and 100 records.
template <size_t Size>
class CAbsentSection : public CSaveSectionLink {
public:
  uint8_t* Save(uint8_t* ptr, uint8_t* end) override {
    if (ptr == nullptr || static_cast<size_t>(end - ptr) < Size) {
      return nullptr;
    }
    std::memset(ptr, 0, Size);
    return ptr + Size;
  }
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override {
    return ptr != nullptr && static_cast<size_t>(end - ptr) >= Size ? ptr + Size : nullptr;
  }
};

constexpr size_t kTipSectionSize = 404;

void BindIfAbsent(SaveSection section, CSaveSectionLink* link) {
  if (g_SaveSectionLinks[static_cast<size_t>(section)] == nullptr) {
    BindSaveSection(section, link);
  }
}

}  // namespace

void BindAbsentSaveSections() {
  static CAbsentSection<kTipSectionSize> s_Tips;
  static CAbsentSection<0> s_Deder;
  static CAbsentSection<0> s_Tablet;
  static CAbsentSection<0> s_Monitors;
  BindIfAbsent(SaveSection::TipMgr, &s_Tips);
  BindIfAbsent(SaveSection::DederMgr, &s_Deder);
  BindIfAbsent(SaveSection::TabletPageMgr, &s_Tablet);
  BindIfAbsent(SaveSection::MonitorMgr, &s_Monitors);
}

uint8_t* CPlayState::Save() {
  BindAbsentSaveSections();
  m_Fields.bDevMode = g_bDevMode ? 1 : 0;
  uint8_t* buffer = g_SaveBuffer.data();
  return g_PlaySaveBlock.Save(buffer, buffer + kSaveVersionOffset, m_Fields);
}

const uint8_t* CPlayState::Load() {
  BindAbsentSaveSections();
  m_Fields.bDevMode = g_bDevMode ? 1 : 0;
  const uint8_t* buffer = g_SaveBuffer.data();
  const uint8_t* end = g_PlaySaveBlock.Load(buffer, buffer + kSaveVersionOffset, &m_Fields);
  if (end == nullptr) {
    return nullptr;
  }
  g_bDevMode = m_Fields.bDevMode != 0;
  OnScreenChange();
  m_Gui.Update();
  g_FileAutosaveCountdown = AutosaveFilePeriodMs();
  m_bGoodSnapshot = true;
  return end;
}
