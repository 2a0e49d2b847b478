/*
 * Moves the play fields between g_PlayFields and the shared save buffer, carrying the global
 * developer flag along in both directions.
 */
#include "gameplay/save/PlaySaveBlock.h"
#include "shell/common/GameGlobals.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"

uint8_t* CPlayState::Save() {
  g_PlayFields.bDevMode = g_bDevMode ? 1 : 0;
  uint8_t* buffer = g_SaveBuffer.data();
  return g_PlaySaveBlock.Save(buffer, buffer + kSaveVersionOffset, g_PlayFields);
}

const uint8_t* CPlayState::Load() {
  g_PlayFields.bDevMode = g_bDevMode ? 1 : 0;
  const uint8_t* buffer = g_SaveBuffer.data();
  const uint8_t* end = g_PlaySaveBlock.Load(buffer, buffer + kSaveVersionOffset, &g_PlayFields);
  // A null end means the load failed, so the global flag, screen and countdown below keep their
  // values.
  if (end == nullptr) {
    return nullptr;
  }
  g_bDevMode = g_PlayFields.bDevMode != 0;
  OnScreenChange();
  m_Gui.Update();
  g_FileAutosaveCountdown = AutosaveFilePeriodMs();
  m_bGoodSnapshot = true;
  return end;
}
