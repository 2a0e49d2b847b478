/*
 * Writes and restores the belt's section of a saved game: five header values in 20 bytes, then 8
 * bytes a piece, so three pieces take 44. Pieces are stored by id only, so g_PieceMgr must hold
 * its pieces again before Load runs. Load takes over the header values only after every entry has
 * passed, and then builds the sprites and buttons anew.
 */
#include <algorithm>
#include <cmath>

#include "foundation/log/ZanLogFile.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/piece/PieceMgr.h"

namespace {

// The saved speed setting as whole steps: the nearest one, within the range; NaN as none.
int32_t StepsOf(float adjustment) {
  if (std::isnan(adjustment)) {
    return 0;
  }
  // Rounding matters: 0.06 read back as a float divides to just under 3, which a plain cast would
  // turn into 2. Clamping before the cast keeps huge or infinite values out of the integer
  // conversion.
  const double steps = std::round(static_cast<double>(adjustment) / CPieceBeltMgr::kSpeedStep);
  return static_cast<int32_t>(std::clamp<double>(steps, CPieceBeltMgr::kMinSpeedSteps,
                                                 CPieceBeltMgr::kMaxSpeedSteps));
}

}  // namespace

uint8_t* CPieceBeltMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bActive ? 1 : 0);
  out.Float(static_cast<float>(GetSpeedAdjustment()));
  out.Int(m_bButtonsCreated ? 1 : 0);
  out.Int(m_nStalledMs);
  out.Int(static_cast<int32_t>(m_Entries.size()));
  for (const CPieceBelt& entry : m_Entries) {
    out.Int(entry.m_nPieceId);
    out.Int(entry.m_bFalling ? 1 : 0);
  }
  return out.End();
}

const uint8_t* CPieceBeltMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  Reset();
  SaveReader in(ptr, end);
  const bool active = in.Flag();
  const int32_t steps = StepsOf(in.Float());
  const bool buttons = in.Flag();
  const int32_t stalled = std::max(in.Int(), 0);
  const int32_t count = in.Int();
  if (!in.Ok() || count < 0 || !in.Holds(count, kEntrySize)) {
    g_Log.PrintfAndKeep("g_PieceBeltMgr: the saved section is short or claims %d pieces\n", count);
    return nullptr;
  }
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = in.Int();
    const bool falling = in.Flag();
    CPieceInst* piece = g_PieceMgr.FindPieceInst(id);
    // Entries restored so far are already listed, so IsOnBelt catches an id that comes twice.
    if (piece == nullptr || IsOnBelt(piece)) {
      g_Log.PrintfAndKeep("g_PieceBeltMgr: saved belt piece %d is missing or repeated\n", id);
      Reset();
      return nullptr;
    }
    m_Entries.push_back(CPieceBelt{id, falling, piece});
    piece->AddRef();
  }
  m_bActive = active;
  // Set before CreateSpeedButtons, which enables or disables the buttons by it.
  m_nSpeedSteps = steps;
  m_nStalledMs = stalled;
  CreateSprites();
  if (buttons) {
    CreateSpeedButtons();
  }
  if (g_PlayMode == kPlayModeRelax && g_GameplayLinks.playScreen->HasPlayState()) {
    CreateDumpButton();
  }
  return in.End();
}
