/*
 * Turns cue names into played sounds. PlayCue looks the name up in a fixed table and either plays
 * it with the row's pan or hands it to the function for its rule, which works out pan, pitch or
 * looping. One-shot sounds end in PlayNamedSound, while loops drive the sound's buffer directly so
 * that they can fade in and out. Code that knows the position or count calls the PlaySound
 * functions itself.
 */
#include "gameplay/cue/SoundCues.h"

#include <cstdint>

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/Visual.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/cue/SoundState.h"
#include "gameplay/player/GameStats.h"

namespace {

// What a cue does beyond its fixed pan.
enum class CueRule { Plain, Drop, TouchBonus, PowerupPurchase, SignsHit, Looped };

// The pan counts for Plain rows alone; the other rules set their own pan or use none. Negative
// values are left, positive right.
struct CueRow {
  const char* sound;
  int32_t pan;
  CueRule rule;
};

// A new sound with no special behaviour needs just a Plain row here. A new rule also needs a case
// in PlayCue.
constexpr CueRow kCues[] = {
    {"GAME_BADCLICK", 0, CueRule::Plain},
    {"GAME_CHEAT", 0, CueRule::Plain},
    {"GAME_DIALOGS_OPEN", 0, CueRule::Plain},
    {"GAME_DIALOGS_CLOSE", 0, CueRule::Plain},
    {"TITLE_LOGOINTRO", 0, CueRule::Plain},
    {"TITLE_LOGOPULSE", 0, CueRule::Plain},
    {"TITLE_SHIPINTRO", 0, CueRule::Plain},
    {"TITLE_LOGOHIT", 0, CueRule::Plain},
    {"GAME_EDIT_MODEON", 0, CueRule::Plain},
    {"GAME_EDIT_MODEOFF", 0, CueRule::Plain},
    {"GAME_EDIT_BLOCKERSCLEAR", 0, CueRule::Plain},
    {"GAME_EDIT_BLOCKERSFILL", 0, CueRule::Plain},
    {"GAME_EDIT_BLOCKERSSAVED", 0, CueRule::Plain},
    {"GAME_EDIT_BLOCKERSEXIST", 0, CueRule::Plain},
    {"GAME_BELT_SPEEDUP", 0, CueRule::Plain},
    {"GAME_BELT_SLOWDOWN", 0, CueRule::Plain},
    {"GAME_DOORS_OPENING", 0, CueRule::Plain},
    {"GAME_DOORS_CLOSING", 0, CueRule::Plain},
    {"GAME_DOORS_CLOSED", 0, CueRule::Plain},
    {"GAME_PIECES_ROTATE", 0, CueRule::Plain},
    {"GAME_PIECES_PLACE", 0, CueRule::Plain},
    {"GAME_PIECES_PLACESPECIAL", 0, CueRule::Plain},
    {"GAME_PIECES_PICKUP", 0, CueRule::Plain},
    {"GAME_PIECES_COMPARTMENTBONUS", 0, CueRule::Plain},
    {"GAME_PIECES_CARGOBONUS", 0, CueRule::Plain},
    {"GAME_PIECES_SPECIALBONUS", 0, CueRule::Plain},
    {"GAME_SHIPS_FAIL", 0, CueRule::Plain},
    {"GAME_SHIPS_RUMBLE", 0, CueRule::Plain},
    {"GAME_SHIPS_RUMBLEQUICK", 0, CueRule::Plain},
    {"GAME_FANFARE_LEVELFAILED", 0, CueRule::Plain},
    {"GAME_FANFARE_LEVELPREPASS", 0, CueRule::Plain},
    {"GAME_FANFARE_GAMEOVER", 0, CueRule::Plain},
    {"GAME_FANFARE_SCREENSAVER", 0, CueRule::Plain},
    {"GAME_FANFARE_SCREENSAVEREND", 0, CueRule::Plain},
    {"PATCH_BAR", 0, CueRule::Plain},
    {"PATCH_INTRO", 0, CueRule::Plain},
    {"GAME_TWEEN_TOKENAWARD", 0, CueRule::Plain},
    {"GAME_PERFECT_INTRO", 0, CueRule::Plain},
    {"GAME_PERFECT_OUTRO", 0, CueRule::Plain},
    {"GAME_SIGNS_HITGOALNOTMET", 0, CueRule::Plain},
    {"GAME_SIGNS_ZOOM", 0, CueRule::Plain},
    {"GAME_SIGNS_GOALMET", 0, CueRule::Plain},
    {"GAME_SIGNS_GOALNOTMET", 0, CueRule::Plain},
    {"GAME_TRANSITIONS_SLIDE", 0, CueRule::Plain},
    {"GAME_TRANSITIONS_SLIDEEND", 0, CueRule::Plain},
    {"GAME_TIPS_APPEAR", 0, CueRule::Plain},
    {"GAME_TIPS_LEAVE", 0, CueRule::Plain},
    {"SCORES_INTRO", 0, CueRule::Plain},
    {"TITLE_WELCOMEBAR", -50, CueRule::Plain},
    {"GAME_PIECES_DROP", 0, CueRule::Drop},
    {"GAME_PIECES_TOUCHBONUS", 0, CueRule::TouchBonus},
    {"GAME_SHIPS_ARRIVE", -50, CueRule::Plain},
    {"GAME_SHIPS_DEPART", 50, CueRule::Plain},
    {"GAME_TWEEN_TABLETWIPER", 75, CueRule::Plain},
    {"GAME_TWEEN_POWERUPPURCHASE", 0, CueRule::PowerupPurchase},
    {"GAME_MONITOR_LAUNCHNUMBER", 90, CueRule::Plain},
    {"GAME_MONITOR_LAUNCHGO", 90, CueRule::Plain},
    {"GAME_SIGNS_HIT", 0, CueRule::SignsHit},
    {"GAME_POWERUPS_USE", -75, CueRule::Plain},
    {"PATCH_LOOP", 0, CueRule::Looped},
    {"SCORES_LOOP", 0, CueRule::Looped},
};

// Searches from the top and ignores case, so the first of two rows with the same name would win.
const CueRow* FindCue(const char* name) {
  for (const CueRow& row : kCues) {
    if (ZanAsciiEqualNoCase(row.sound, name)) {
      return &row;
    }
  }
  return nullptr;
}

// A loop that is already playing is left alone, so repeated calls neither restart it nor repeat
// the fade-in.
void PlayLoopedCue(const char* name) {
  CSound* sound = FindGameSound(name);
  if (sound == nullptr || IsSoundPlaying(sound) || g_KelSoundOn == 0) {
    return;
  }
  // Starts at volume 1 and rises to the sound volume over one second; a volume of 0 starts and
  // stays silent.
  sound->m_pBuffer->PlayLooped(g_KelSoundVolume == 0 ? 0 : 1);
  sound->m_pBuffer->FadeVolume(g_KelSoundVolume, 1000, false);
}

// A pitch that climbs with a count past one. The counts come back from saved games, so the
// product is made wide and held to 32 bits; the sound clamps it to what it can play anyway.
int32_t ClimbingPitch(int32_t count, int32_t step) {
  // A count of 1 or less gives no shift. With step 5, a count of 2 gives 10 and 4 gives 20.
  return count > 1 ? KelClamp32(int64_t{count} * step) : 0;
}

}  // namespace

// False without a sound manager or a name. Every sound started here plays at the current sound
// volume.
bool PlayNamedSound(const char* name, int32_t pan, int32_t pitch) {
  CSoundMgr* sounds = g_ZanKel.m_pSoundMgr;
  return sounds != nullptr && name != nullptr && sounds->PlayEx(name, g_KelSoundVolume, pan, pitch);
}

void PlayCue(const char* name) {
  const CueRow* row = name != nullptr ? FindCue(name) : nullptr;
  if (row == nullptr) {
    // A name outside the table is still tried as a plain sound; a null name ends here too and is
    // refused by PlayNamedSound.
    PlayNamedSound(name);
    return;
  }
  switch (row->rule) {
    case CueRule::Drop:
      // A cue carries no position, so x = 512 is used, which falls in the middle band and gives
      // pan 0.
      PlaySound_PiecesDrop(512);
      break;
    case CueRule::TouchBonus:
      // A streak of 0 plays the sound at its normal pitch.
      PlaySound_PiecesTouchBonus(0);
      break;
    case CueRule::PowerupPurchase:
      // The pitch follows the purchases counted in the level's statistics, so the count must be
      // raised before the cue if this purchase is to be heard in it.
      PlaySound_TweenPowerupPurchase(g_LevelStats.m_nPowerupsBought);
      break;
    case CueRule::SignsHit:
      PlaySound_SignsHit();
      break;
    case CueRule::Looped:
      PlayLoopedCue(row->sound);
      break;
    case CueRule::Plain:
      PlayNamedSound(row->sound, row->pan);
      break;
  }
}

// The pointers refer to string literals in the table, so they stay valid and must not be freed.
std::vector<const char*> CueTableSounds() {
  std::vector<const char*> names;
  for (const CueRow& row : kCues) {
    names.push_back(row.sound);
  }
  return names;
}

void PlaySound_PiecesDrop(int32_t x) {
  // Three bands across the screen: x up to 255 pans to -75, 256 to 768 stays in the centre, and
  // 769 upward pans to 75.
  PlayNamedSound("GAME_PIECES_DROP", x < 256 ? -75 : (x < 769 ? 0 : 75));
}

void PlaySound_PiecesTouchBonus(int32_t streak) {
  PlayNamedSound("GAME_PIECES_TOUCHBONUS", 0, ClimbingPitch(streak, 5));
}

void PlaySound_TweenPowerupPurchase(int32_t powerupsBought) {
  // Climbs by 3 for each purchase, so the third one plays at pitch 9.
  PlayNamedSound("GAME_TWEEN_POWERUPPURCHASE", 0, ClimbingPitch(powerupsBought, 3));
}

void PlaySound_SignsHit() {
  // The remainder keeps the shift within 10, so repeated hits vary slightly.
  const int32_t pitch = ZanRand() % 11;
  PlayNamedSound("GAME_SIGNS_HIT", 0, pitch);
}

void PlaySound_PatchLoop() { PlayLoopedCue("PATCH_LOOP"); }

void PlaySound_ScoresLoop() { PlayLoopedCue("SCORES_LOOP"); }

// The last argument of FadeVolume stops the sound once it is silent, so a later
// PlaySound_ScoresLoop can start it again. Called while that fade still runs, it would find the
// sound playing and do nothing.
void FadeOutScoresLoop(uint32_t fadeMs) {
  CSound* sound = FindGameSound("SCORES_LOOP");
  if (sound != nullptr && IsSoundPlaying(sound)) {
    sound->m_pBuffer->FadeVolume(0, fadeMs, true);
  }
}

// Does nothing unless the fanfare is loaded, playing and audio is on, so it can be called without
// checking first.
void FadeOutGameOverFanfare(uint32_t fadeMs) {
  CSound* sound = FindGameSound("GAME_FANFARE_GAMEOVER");
  if (sound != nullptr && IsSoundPlaying(sound) && g_KelSoundOn != 0) {
    sound->m_pBuffer->FadeVolume(0, fadeMs, true);
  }
}
