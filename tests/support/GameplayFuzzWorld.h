#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "RezFixtures.h"
#include "ShipArchive.h"

class CDynamic;

// g_ZanKel over a 64 by 48 window of that class on the null backends, with nothing loaded.
void OpenFuzzRoot(const char* windowClass);

// An archive of the items opened as g_RezMgr in place of the one before, kept until the next
// call so nothing read from it outlives it; false when it does not open.
bool OpenFuzzArchive(const std::vector<rezfix::Item>& items);

// The one ship type (SHUTTLE) of the gameplay fuzz worlds, its hull 32 by 24, one tech and one
// decal that both looks share, every thrust, tech and decal picture a single pixel: every load of
// a ship section reads every type of the archive again, decodes each ship's look pictures and
// composes its picture, so the type holds the fewest and smallest pictures a type may have.
ShipTypeSpec FuzzShipType();

// The world the gameplay fuzz targets load into: g_ZanKel on the null backends, an archive of the
// fuzz ship type opened as g_RezMgr, the piece catalogue and the ship type loaded.
// Built once; the logics of pieces and ships are registered so their sprites can be made.
void OpenGameplayFuzzWorld();
// The same world with more items in its archive, for the targets that load them; the first call
// of either builds the world.
void OpenGameplayFuzzWorldWith(const std::vector<rezfix::Item>& extraItems);

// The same world with five unplaced pieces listed (ids 1001 to 1005), for the sections that
// refer to pieces by id: the belt's and the grabber's.
void OpenPiecesFuzzWorld();

// Deletes the sprites of g_ZanKel that the test picks.
void DeleteSprites(const std::function<bool(const CDynamic&)>& picked);
