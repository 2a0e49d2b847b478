#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CueSounds.h"
#include "GameplayLinkDoubles.h"
#include "RezFixtures.h"

class CShipInst;
class CZanGui;

// One scripted input, given on the frame it belongs to: mouse moves and clicks in work-space
// pixels, touches by stroke id, and commands as the play state receives them.
struct SimInput {
  enum class Kind { MouseMove, LeftClick, RightClick, TouchDown, TouchMove, TouchUp, Command };
  int32_t nFrame = 0;
  Kind kind = Kind::MouseMove;
  int32_t x = 0;
  int32_t y = 0;
  // The stroke id of a touch, the id of a command.
  uint32_t nId = 0;
};

// What a run leaves behind: the docked ship's hold, the belt, the hand, the counters and the
// account, with a text form to compare runs by.
struct SimReport {
  std::vector<std::string> hold;
  struct BeltPiece {
    int32_t nColour;
    int32_t nShape;
    int32_t nX;
  };
  std::vector<BeltPiece> belt;
  int32_t nHeldShape = 0;
  int32_t nHeldRotation = 0;
  int32_t nPlaced = 0;
  int32_t nDropped = 0;
  int32_t nPickedUp = 0;
  int32_t nRotations = 0;
  int32_t nDumps = 0;
  int32_t nPieceCount = 0;
  int64_t nScore = 0;
  int32_t nShippingTotal = 0;
  int32_t nShipsDocked = 0;
  std::string ToString() const;
};

// A headless game of the pieces in play: the null backends and the fake clock, g_ZanKel with the
// piece, ship and belt logics, an archive of ship types, the belt's and pieces' image sets,
// recording doubles for the layers above gameplay, the cues heard, a control manager and a
// scripted touch manager. It starts a level as the level reset does, docks a ship and runs frames
// in the play update's order; the play-screen layout, once a test builds it from an archive that
// holds its Layout file, steps in that order too, and so does the delayed-action queue when bound.
// Make one at a time: it owns the game's globals while it lives.
class PlaySim {
public:
  struct Options {
    std::vector<rezfix::Item> ships;  // empty: the four standard ship types
    bool bRender = false;             // draw each frame as well
    // The presentation's ship view bound and the game's delayed-action queue run in the play
    // update's order: queued actions fire after their delays on the layout the tests build.
    // Without it the queue only fills (empty at the start and the end, as the doubles keep it).
    bool bActionQueue = false;
    // The cues' sounds in the sound table and their starts heard (Cues()); without them a cue
    // finds no sound and plays nothing.
    bool bHearCues = true;
  };

  PlaySim();
  explicit PlaySim(Options options);
  PlaySim(const PlaySim&) = delete;
  PlaySim& operator=(const PlaySim&) = delete;
  ~PlaySim();

  // The level reset for a mode (0 Delivery, 1 Relax) and level from a seed, then play.
  void StartLevel(int32_t mode, int32_t level, uint32_t seed);
  // The next ship taken from the cache, made active and flown in until it is ready (frames run
  // meanwhile); null when none comes.
  CShipInst* DockShip();
  // One 16 ms frame with the inputs given for it.
  void Frame(const std::vector<SimInput>& inputs = {});
  // Frames until frame number `frames` of the run; each input goes on its frame.
  void Run(int32_t frames, const std::vector<SimInput>& script);
  int32_t FrameCount() const { return m_nFrame; }
  // How long the last frame's gameplay update took (the managers, without input or sprites).
  double LastUpdateMs() const { return m_dLastUpdateMs; }

  SimReport Report() const;
  // The piece, ship, belt, colour and grabber sections in the play stream's order.
  std::vector<uint8_t> Save() const;
  bool Load(const std::vector<uint8_t>& bytes);

  RecordingLinks& Links() { return m_Links; }
  CueSounds& Cues() { return m_Cues; }
  // The fake clock behind timeGetTime (10000 at the start; each frame adds 16).
  void SetRealTimeMs(uint64_t ms);
  CZanGui& Gui();

  // With false the frame runs only the clock and the sprites (the benchmark's baseline).
  bool bManagers = true;
  // Standing in for the play state's launch: a full docked ship leaves at once and the next one
  // docks (flying in over the frames that follow).
  bool bDockWhenFull = true;

private:
  struct World;
  void Apply(const SimInput& input);
  void RouteCommands();
  void UpdateManagers();

  std::unique_ptr<World> m_pWorld;
  RecordingLinks m_Links;
  CueSounds m_Cues;
  void ReplaceFullShip();

  int32_t m_nFrame = 0;
  int32_t m_nShipsDocked = 0;
  double m_dLastUpdateMs = 0;
  bool m_bRender = false;
  bool m_bActionQueue = false;
};
