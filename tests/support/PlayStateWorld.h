#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "RezFixtures.h"
#include "SaveSectionDoubles.h"

class ShellSim;

// A delivery game on level 2 running on the headless shell with one ship type, played into
// Play with a docked ship and snapshotted, for the play state's load fuzz target and its seeds.
// Built once; every call after the first only hands it back.
//
// An input is the play fields (the last 228 bytes of the snapshot) followed by the action queue's
// section: its bytes replace the fields from their start and the whole queue section, which is
// zero (every record free) past the input's end.
//
// No input changes the pieces, the belt, the ships, the doors or the deder, and reading their
// sections is most of a whole load, so an input's load holds them: it reads past their bytes,
// which are the snapshot's, and they keep what the snapshot's own load gave them (that is, what
// reading those bytes again would give). Their readers have fuzz targets of their own. The
// game's own saves and loads while it plays, and loading the snapshot back, read every section.
bool OpenPlayStateWorld();
// The snapshot's own play fields and the used records of its queue, as an input.
std::vector<uint8_t> PlayStateWorldInput();
// The snapshot patched by the input, put into the save buffer and loaded by the play state,
// resumed in its sub-state when taken; false when the load is refused.
bool LoadPlayStateWorldInput(const uint8_t* data, size_t size);
// The snapshot loaded back (over a new game when the last input took the old one elsewhere);
// false when that fails. After a refused input the game the block put back is the snapshot
// already, and stays.
bool RestorePlayStateWorld();
// One frame of that many ms on the shell.
void RunPlayStateWorldFrame(uint32_t ms);
// Forgets what the null display, the cue sounds and the link doubles recorded of the calls made
// (cues, layout, action and monitor calls, durations), which no one here reads: kept,
// it grows with every frame, and an input that ends with more allocations than frees is run again
// by libFuzzer with a scan of the whole heap for leaks.
void ForgetPlayStateWorldRecords();

// The stand-ins for the two sections a shell without a layout file cannot read back.
struct PlayStateSectionStandIns {
  FixedSectionDouble layout{8, 7};
  FixedSectionDouble monitors{12, 40};
};
// The headless shell over the given ship types with the play state as state 4, started, and the
// game's links and save sections bound as the game binds them; null when it does not start.
std::unique_ptr<ShellSim> StartPlayStateShell(const std::vector<rezfix::Item>& ships,
                                              PlayStateSectionStandIns& standIns);
// A new Delivery game on level 2 entered by the game's command, through the tween into Play
// with a ship docked, in frames of the given game time; false when it does not get there.
bool StartPlayStateGame(ShellSim& sim, uint32_t frameMs);
