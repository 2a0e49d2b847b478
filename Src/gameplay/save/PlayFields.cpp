/*
 * Moves the play globals and the play state's fields between the game and the save stream. Both
 * directions pass through one PlayFieldValues: writing gathers the globals into it and walks it
 * with a Writer, reading walks it with a Reader, checks it and only then restores. As the walk is
 * shared, the two directions cannot differ in order.
 */
#include "gameplay/save/PlayFields.h"

#include <array>
#include <cstring>

#include "foundation/log/ZanLogFile.h"
#include "gameplay/common/GameplayGlobals.h"

namespace {

// Every value of the play fields, gathered so one walk writes and reads them in order.
struct PlayFieldValues {
  int32_t currentLevel = 0;
  int32_t startLevel = 0;
  int32_t relaxShipsLeft = 0;
  int32_t playMode = 0;
  uint32_t levelStartTime = 0;
  uint8_t cheatsUsed = 0;
  uint8_t gameOver = 0;
  uint8_t levelDecided = 0;
  uint8_t levelFailed = 0;
  uint8_t retry = 0;
  uint8_t backdropLoaded = 0;
  FILETIME gameStartTime{};
  std::array<char, kGameGuidSize> guid{};
  uint32_t levelTimeLeft = 0;
  uint32_t levelPlayTime = 0;
  int32_t musicTrack = 0;
  PlayStateFields state;
};

// The order of these visits is the stream's format: a visit added, moved or removed here changes
// writing and reading together and makes earlier saves unreadable or misread. Values are passed by
// reference so that the Reader can fill them; the Writer leaves them as they are.
template <class Visit>
void Walk(PlayFieldValues& v, Visit& visit) {
  PlayStateFields& s = v.state;
  visit.Int(v.currentLevel);
  visit.Int(v.startLevel);
  visit.Int(v.relaxShipsLeft);
  visit.Int(v.playMode);
  visit.Int(v.levelStartTime);
  visit.Flag(v.cheatsUsed);
  visit.Flag(s.bDevMode);
  visit.Flag(v.gameOver);
  visit.Flag(s.bGameRunning);
  visit.Flag(s.bPrimaryClick);
  visit.Flag(s.bSecondaryClick);
  visit.Flag(s.bKeySeen);
  visit.Flag(v.levelDecided);
  visit.Flag(v.levelFailed);
  visit.Flag(v.retry);
  visit.Flag(v.backdropLoaded);
  visit.Int(s.clickBlockTime);
  // The 64-bit start time goes out as two ints, low half first.
  visit.Int(v.gameStartTime.dwLowDateTime);
  visit.Int(v.gameStartTime.dwHighDateTime);
  visit.Bytes(v.guid.data(), v.guid.size());
  visit.Int(v.levelTimeLeft);
  visit.Int(v.levelPlayTime);
  visit.Int(v.musicTrack);
  visit.Int(s.subState);
  visit.Int(s.subStateTime);
  visit.Int(s.pendingSubState);
  visit.Int(s.pendingDueTime);
  visit.Int(s.delayedCommand);
  visit.Int(s.delayedCommandDueTime);
  visit.Int(s.clickSubState);
  visit.Int(s.clickCommand);
  visit.Int(s.clickCommandParam);
  // The spare ints carry no name but take up room in the stream, so they must be visited to keep
  // the later fields in place.
  for (int32_t& spare : s.spare) {
    visit.Int(spare);
  }
  visit.Flag(s.goalMetShown);
  visit.Flag(s.hurrySignShown);
  visit.Flag(s.tenSecondSignShown);
  visit.Flag(s.lastMomentSignShown);
  visit.Int(s.arrowsShown);
}

struct Writer {
  SaveWriter& out;
  template <class T>
  void Int(T& value) {
    // Unsigned values pass through a signed int and come back whole: 4294967295 is written as -1,
    // and the Reader's cast turns it back.
    out.Int(static_cast<int32_t>(value));
  }
  // A flag takes a full int, written as 0 or 1 whatever nonzero value it holds.
  void Flag(uint8_t& value) { out.Int(value != 0 ? 1 : 0); }
  void Bytes(char* bytes, size_t size) { out.Bytes(bytes, size); }
};

struct Reader {
  SaveReader& in;
  template <class T>
  void Int(T& value) {
    value = static_cast<T>(in.Int());
  }
  void Flag(uint8_t& value) { value = in.Flag() ? 1 : 0; }
  void Bytes(char* bytes, size_t size) { in.Bytes(bytes, size); }
};

PlayFieldValues Gather(const PlayStateFields& fields) {
  PlayFieldValues v;
  v.currentLevel = g_CurrentLevel;
  v.startLevel = g_StartLevel;
  v.relaxShipsLeft = g_RelaxShipsLeft;
  v.playMode = g_PlayMode;
  v.levelStartTime = g_LevelStartTime;
  v.cheatsUsed = g_bCheatsUsed;
  v.gameOver = g_bGameOver;
  v.levelDecided = g_bLevelDecided;
  v.levelFailed = g_bLevelFailed;
  v.retry = g_bRetry;
  v.backdropLoaded = g_bBackdropLoaded;
  v.gameStartTime = g_GameStartTime;
  std::memcpy(v.guid.data(), g_sGameGuid, kGameGuidSize);
  v.levelTimeLeft = g_LevelTimeLeft;
  v.levelPlayTime = g_LevelPlayTime;
  v.musicTrack = g_MusicTrack;
  v.state = fields;
  // Must follow the copy of the fields, which would otherwise bring the old time back. Only the
  // copy is changed, not the caller's fields.
  v.state.clickBlockTime = 0;
  return v;
}

// Runs only after every check has passed, since it overwrites the globals one by one with no way
// back. The play mode is left out because it was just found equal to the current one.
void Restore(const PlayFieldValues& v, PlayStateFields* fields) {
  g_CurrentLevel = v.currentLevel;
  g_StartLevel = v.startLevel;
  g_RelaxShipsLeft = v.relaxShipsLeft;
  g_LevelStartTime = v.levelStartTime;
  g_bCheatsUsed = v.cheatsUsed;
  g_bGameOver = v.gameOver;
  g_bLevelDecided = v.levelDecided;
  g_bLevelFailed = v.levelFailed;
  g_bRetry = v.retry;
  g_bBackdropLoaded = v.backdropLoaded;
  g_GameStartTime = v.gameStartTime;
  // The saved text may lack a terminator, so its last byte is not taken and a 0 is put there
  // instead.
  std::memcpy(g_sGameGuid, v.guid.data(), kGameGuidSize - 1);
  g_sGameGuid[kGameGuidSize - 1] = 0;
  g_LevelTimeLeft = v.levelTimeLeft;
  g_LevelPlayTime = v.levelPlayTime;
  *fields = v.state;
}

// Applies to games loaded from outside; the running game's snapshot may come from any sub-state.
bool IsSavedSubState(int32_t subState) {
  return subState == kPlaySubStatePlay || subState == kPlaySubStateOverRetry ||
         subState == kPlaySubStateLevelTween;
}

// A switch a loaded game may still make: none, or a sub-state with an entry other than leaving.
bool IsLoadableSwitch(int32_t subState) {
  // Works as a list of what is allowed, so a new sub-state is refused in a saved switch until it
  // is added here.
  switch (subState) {
    case kPlaySubStateNone:
    case kPlaySubStateReset:
    case kPlaySubStatePlay:
    case kPlaySubStateLevelPrePass:
    case kPlaySubStateLevelPerfect:
    case kPlaySubStateLevelPass:
    case kPlaySubStateLevelFail:
    case kPlaySubStateIntroLevel:
    case kPlaySubStateTransition:
    case kPlaySubStateOverRetry:
    case kPlaySubStateOverFinal:
    case kPlaySubStateLevelTween:
      return true;
    default:
      return false;
  }
}

}  // namespace

void WritePlayFields(SaveWriter& out, const PlayStateFields& fields) {
  PlayFieldValues values = Gather(fields);
  Writer writer{out};
  Walk(values, writer);
}

// The checks go from the general to the particular: a short stream first, since its values mean
// nothing, then the play mode, then the sub-states. The trusted flag lifts only the sub-state
// checks; length and play mode hold for a snapshot too.
bool ReadPlayFields(SaveReader& in, PlayStateFields* fields, bool trusted) {
  PlayFieldValues values;
  Reader reader{in};
  Walk(values, reader);
  if (!in.Ok()) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - the play fields are cut short\n");
    return false;
  }
  if (values.playMode != g_PlayMode) {
    g_Log.PrintfAndKeep(
        "CPlayState::Load() - Play Mode mismatch! buffer has %i but we are supposed to be %i!\n",
        values.playMode, g_PlayMode);
    return false;
  }
  if (!trusted && !IsSavedSubState(values.state.subState)) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - no game is saved in sub-state %i\n",
                        values.state.subState);
    return false;
  }
  // Either of the two stored switches could take the loaded game to another sub-state, so both
  // must pass.
  if (!trusted && (!IsLoadableSwitch(values.state.pendingSubState) ||
                   !IsLoadableSwitch(values.state.clickSubState))) {
    g_Log.PrintfAndKeep("PlaySaveBlock::Load() - the saved switch to %i or %i is not one to make\n",
                        values.state.pendingSubState, values.state.clickSubState);
    return false;
  }
  Restore(values, fields);
  return true;
}
