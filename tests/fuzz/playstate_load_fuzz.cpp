#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/game/ZanGameMgr.h"
#include "app/kel/Dynamic.h"
#include "app/kel/KelClock.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "shell/play/PlayState.h"
#include "support/GameplayFuzzWorld.h"
#include "support/PlayStateWorld.h"
#include "support/ShellSim.h"

// The input replaces the play fields and the action queue of a game snapshotted mid-level; the
// play state loads it and, when it takes it, the game runs on for a few seconds. Besides the
// sanitizers, the screen must not freeze: a sub-state that only leaves by a timed switch must not
// sit for long with nothing queued and no switch pending, and a pending switch must not stay
// overdue. Every input starts from the snapshot again. The game runs until the input is spent
// (no queued record, pending switch or delayed command is due before the run would end, no ship
// in flight, in a sub-state that no timer leaves) or for at most a few seconds: past that point a
// frame only plays on the snapshot's game, whatever the input was.
//
// The first frames are the shell's usual 16 ms, so the loaded game is updated and drawn as it
// mostly is; the rest are the longest the game takes (what a slow machine plays), so the same
// seconds pass in a sixth of the frames.
namespace {

constexpr uint32_t kRunMs = 4800;
// Frames every taken input runs at 16 ms, so the loaded state is updated and drawn at least once.
constexpr int kMinFrames = 2;
constexpr uint32_t kLongFrameMs = CZanGameMgr::kMaxFrameDelta;
// Longer than any switch the play state times on its own (the level pass waits 3.5 s).
constexpr uint32_t kStuckMs = 4000;
constexpr uint32_t kOverdueMs = 1000;

bool QueueEmpty() {
  for (size_t i = 0; i < g_ActionMgr.UsedEnd(); ++i) {
    if (g_ActionMgr.At(i).nType != CActionMgr::kFree) {
      return false;
    }
  }
  return true;
}

// Whether game time reaches the moment within ms from now.
bool DueWithin(uint32_t dueTime, uint32_t ms) {
  return g_dwGameTime >= dueTime || dueTime - g_dwGameTime <= ms;
}

// Whether the record fires within ms of game time from now.
bool FiresWithin(const QueuedAction& record, uint32_t ms) {
  if (record.dwFireAt == 0 && record.dwDelay == 0) {
    return true;
  }
  if (record.dwFireAt != 0 && DueWithin(record.dwFireAt, ms)) {
    return true;
  }
  return record.dwDelay != 0 && record.dwDelay <= ms;
}

// No queued record fires in the ms of game time the run has left.
bool QueueQuietFor(uint32_t ms) {
  for (size_t i = 0; i < g_ActionMgr.UsedEnd(); ++i) {
    const QueuedAction& record = g_ActionMgr.At(i);
    if (record.nType != CActionMgr::kFree && FiresWithin(record, ms)) {
      return false;
    }
  }
  return true;
}

// The sub-states whose entry times the switch out of them.
bool LeavesByTimedSwitch(int32_t subState) {
  return subState == kPlaySubStateIntroLevel || subState == kPlaySubStateLevelPass;
}

[[noreturn]] void Frozen(const char* why, int32_t subState) {
  std::fprintf(stderr, "play screen frozen in sub-state %d: %s\n", subState, why);
  std::abort();
}

// The docked ship's flight in or out (and the command it posts when done) is still under way.
bool ShipInFlight() {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && ship->IsSequenceRunning();
}

// Nothing the input loaded is left to act in the frames the run has left: no queued record,
// switch or command is due before the run ends (one due later only waits, frame after frame), no
// ship flight is under way, and the sub-state is one the player leaves.
bool Spent(const PlayStateFields& fields, uint32_t msLeft) {
  const bool switchDue = fields.pendingSubState != 0 && DueWithin(fields.pendingDueTime, msLeft);
  const bool commandDue =
      fields.delayedCommand != 0 && DueWithin(fields.delayedCommandDueTime, msLeft);
  return !g_bPauseScreen && !LeavesByTimedSwitch(fields.subState) && !switchDue && !commandDue &&
         !ShipInFlight() && QueueQuietFor(msLeft);
}

// One frame's look at the play state; the ms it has sat waiting for nothing.
uint32_t WatchFrame(uint32_t stuckMs, uint32_t frameMs) {
  const PlayStateFields& fields = g_pPlayState->Fields();
  if (g_bPauseScreen) {
    return 0;
  }
  if (fields.pendingSubState != 0 && g_dwGameTime > fields.pendingDueTime &&
      g_dwGameTime - fields.pendingDueTime > kOverdueMs) {
    Frozen("a pending switch is overdue", fields.subState);
  }
  const bool waiting = LeavesByTimedSwitch(fields.subState) && fields.pendingSubState == 0 &&
                       fields.delayedCommand == 0 && QueueEmpty();
  if (!waiting) {
    return 0;
  }
  if (stuckMs + frameMs >= kStuckMs) {
    Frozen("nothing queued and no switch pending", fields.subState);
  }
  return stuckMs + frameMs;
}

// The loaded game played until the input is spent or the run ends.
void Play() {
  uint32_t stuckMs = 0;
  uint32_t ranMs = 0;
  for (int frame = 0; ranMs < kRunMs && g_pPlayState != nullptr; ++frame) {
    const uint32_t frameMs = frame < kMinFrames ? ShellSim::kFrameMs : kLongFrameMs;
    RunPlayStateWorldFrame(frameMs);
    ranMs += frameMs;
    if (g_pPlayState == nullptr) {
      return;
    }
    stuckMs = WatchFrame(stuckMs, frameMs);
    if (frame + 1 >= kMinFrames && ranMs < kRunMs &&
        Spent(g_pPlayState->Fields(), kRunMs - ranMs)) {
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!OpenPlayStateWorld() || !RestorePlayStateWorld()) {
    std::fprintf(stderr, "the play state world does not start or restore\n");
    std::abort();
  }
  const uint32_t inputSerial = g_KelBrandSerial;
  if (!LoadPlayStateWorldInput(data, size)) {
    ForgetPlayStateWorldRecords();
    return 0;
  }
  Play();
  // Back to the snapshot before the input returns, so what its frames made goes with the game
  // they played on and the input ends on the heap it started on. No saved game holds a sign
  // still in flight, so the load leaves those: the ones the input made go by hand, or the next
  // input's frames would play them on.
  const uint32_t restoreSerial = g_KelBrandSerial;
  if (!RestorePlayStateWorld()) {
    std::fprintf(stderr, "the play state world does not restore\n");
    std::abort();
  }
  DeleteSprites([&](const CDynamic& sprite) {
    return sprite.GetSerial() >= inputSerial && sprite.GetSerial() < restoreSerial;
  });
  ForgetPlayStateWorldRecords();
  return 0;
}
