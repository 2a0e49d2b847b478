/*
 * Saves the ship and piece managers to bytes, loads them back, and checks round trips, cut
 * sections and damaged fields. Save and Load take a start and an end pointer and return the
 * position they reached, or null on failure. The two sections belong together: ships name their
 * pieces by id, so the pieces are loaded first. Both managers are globals, so a test clears them,
 * or loads over them, to be sure that what it reads came from the bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

// Where the fields of the first saved ship lie in a section: the five header values come first.
constexpr size_t kFirstRecord = 20;
// Byte 40 of the section. The name is held as text that must end in a null: 64 letters written
// from here leave it unterminated, and the load is refused.
constexpr size_t kTypeNameAt = kFirstRecord + 20;
// Byte 244 of the section. The damage cases rewrite the grid's two sizes here and its count 8
// bytes further on.
constexpr size_t kCargoGridAt = kFirstRecord + 224;

// Saves into 64 KiB and cuts the vector to the bytes written. A failed save is reported and gives
// an empty vector, as a null end can't be measured from. The parameter is a plain function
// pointer, so the lambdas passed in can't capture.
std::vector<uint8_t> SaveSection(uint8_t* (*save)(uint8_t*, uint8_t*)) {
  std::vector<uint8_t> bytes(1 << 16);
  uint8_t* end = save(bytes.data(), bytes.data() + bytes.size());
  EXPECT_NE(end, nullptr);
  bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
  return bytes;
}

std::vector<uint8_t> SaveShips() {
  return SaveSection([](uint8_t* p, uint8_t* e) { return g_ShipMgr.Save(p, e); });
}

std::vector<uint8_t> SavePieces() {
  return SaveSection([](uint8_t* p, uint8_t* e) { return g_PieceMgr.Save(p, e); });
}

class ShipSaveTest : public ShipMgrTest {
protected:
  // A docked ship with two pieces and two ships in the cache.
  void BuildGame(int32_t cached = 2) {
    Open(StandardShipTypes(2));
    // One more than asked for, because the active ship is taken out of the cache next: with cached
    // at 2, three are built and two stay.
    ASSERT_EQ(g_ShipMgr.FillCache(false, 0, cached + 1), cached + 1);
    CShipInst* active = g_ShipMgr.TakeShipInst(-712, 364);
    g_ShipMgr.SetActiveShipInst(active);
    for (const int32_t column : {1, 2}) {
      CPieceInst* piece = g_PieceMgr.CreatePieceInst(kColourGreen, kShapeSingle, 0, 0);
      int32_t bonus = 0;
      ASSERT_TRUE(active->PlacePiece(piece, column, 1, &bonus));
    }
    // Ids run on from 30001, the active ship, through the cached ones: with cached at 2 that is
    // 30001 to 30003. The flag is set alike on all of them before any save.
    for (int32_t id = 30001; id <= 30001 + cached; ++id) {
      g_ShipMgr.FindShipInst(id)->m_bCompositeDirty = true;
    }
  }

  // The length may be shorter than the vector, which is how a cut section is passed without
  // copying it.
  const uint8_t* LoadShips(const std::vector<uint8_t>& bytes, size_t length) {
    return g_ShipMgr.Load(bytes.data(), bytes.data() + length);
  }
};

TEST_F(ShipSaveTest, LoadedSectionsSaveTheSameBytes) {
  BuildGame();
  const std::vector<uint8_t> pieces = SavePieces();
  const std::vector<uint8_t> ships = SaveShips();
  // Copied out now, since the instance doesn't outlive the Clear below.
  const int32_t activeId = g_ShipMgr.GetActiveShipInst()->m_nId;
  g_ShipMgr.Clear();
  g_PieceMgr.Clear();
  ASSERT_NE(g_PieceMgr.Load(pieces.data(), pieces.data() + pieces.size()), nullptr);
  // The returned pointer must be the end itself, so the load has used up exactly the bytes the
  // save wrote.
  ASSERT_EQ(LoadShips(ships, ships.size()), ships.data() + ships.size());
  EXPECT_EQ(SaveShips(), ships);
  EXPECT_EQ(SavePieces(), pieces);
  ASSERT_NE(g_ShipMgr.GetActiveShipInst(), nullptr);
  EXPECT_EQ(g_ShipMgr.GetActiveShipInst()->m_nId, activeId);
  EXPECT_EQ(g_ShipMgr.GetActiveShipInst()->m_Pieces.size(), 2u);
  EXPECT_EQ(g_ShipMgr.GetCache().GetCount(), 2);
  EXPECT_EQ(g_ShipMgr.GetCache().GetInsts().front()->m_nId, 30002);
}

TEST_F(ShipSaveTest, EveryShorterSectionFails) {
  BuildGame(0);
  const std::vector<uint8_t> ships = SaveShips();
  LogCapture log;
  // Tries at most about 40 lengths, however long the section. The added 1 keeps the step above
  // zero: 1000 bytes give a step of 26.
  const size_t step = ships.size() / 40 + 1;
  for (size_t length = 0; length < ships.size(); length += step) {
    EXPECT_EQ(LoadShips(ships, length), nullptr) << length;
  }
  // The stepping may pass over the length that lacks a single byte, so it is tried by itself.
  EXPECT_EQ(LoadShips(ships, ships.size() - 1), nullptr);
  EXPECT_NE(LoadShips(ships, ships.size()), nullptr);
}

TEST_F(ShipSaveTest, SavesStopAtTheirEnd) {
  BuildGame(0);
  const std::vector<uint8_t> ships = SaveShips();
  // One byte too few: the save must return null and not write past the end it was given.
  std::vector<uint8_t> small(ships.size() - 1);
  EXPECT_EQ(g_ShipMgr.Save(small.data(), small.data() + small.size()), nullptr);
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  bool bLoads;
};

class ShipSaveDamage : public ShipSaveTest, public testing::WithParamInterface<DamageCase> {};

// Overwrites four bytes at any offset in little-endian order, whatever the host's own order.
void Put(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  ZanStoreLe32(bytes.data() + at, static_cast<uint32_t>(value));
}

TEST_P(ShipSaveDamage, RefusedOrReadWithinTheBytes) {
  BuildGame(0);
  std::vector<uint8_t> ships = SaveShips();
  GetParam().damage(ships);
  LogCapture log;
  EXPECT_EQ(LoadShips(ships, ships.size()) != nullptr, GetParam().bLoads);
}

// Offsets at the end are counted backwards, which works because BuildGame(0) leaves no cached
// ships. The last 8 bytes are then the cache's capacity and count, before them lie two piece ids
// of 4 bytes each, and before those the piece count, at size - 20. The ship count is the fifth
// header value, at byte 16.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShipSaveDamage,
    testing::Values(
        DamageCase{"untouched", [](std::vector<uint8_t>&) {}, true},
        DamageCase{"huge ship count", [](std::vector<uint8_t>& b) { Put(b, 16, 0x7fffffff); },
                   false},
        DamageCase{"negative ship count", [](std::vector<uint8_t>& b) { Put(b, 16, -1); }, false},
        DamageCase{"piece count past a hold",
                   [](std::vector<uint8_t>& b) { Put(b, b.size() - 8 - 12, 2305); }, false},
        DamageCase{"piece count past the bytes",
                   [](std::vector<uint8_t>& b) { Put(b, b.size() - 8 - 12, 40); }, false},
        DamageCase{"unterminated type name",
                   [](std::vector<uint8_t>& b) { std::memset(b.data() + kTypeNameAt, 'A', 64); },
                   false},
        DamageCase{
            "unknown type",
            [](std::vector<uint8_t>& b) { std::memcpy(b.data() + kTypeNameAt, "FREIGHT", 8); },
            false},
        DamageCase{"cargo count off", [](std::vector<uint8_t>& b) { Put(b, kCargoGridAt + 8, 11); },
                   false},
        DamageCase{"grids of other sizes",
                   [](std::vector<uint8_t>& b) {
                     // Only the two sizes change and the cells behind them stay as they were, so
                     // the grid no longer fits the rest of the record.
                     Put(b, kCargoGridAt, 2);
                     Put(b, kCargoGridAt + 4, 6);
                   },
                   false},
        DamageCase{"cache above capacity",
                   [](std::vector<uint8_t>& b) { Put(b, b.size() - 8, 11); }, false},
        DamageCase{"cache count past the bytes",
                   [](std::vector<uint8_t>& b) { Put(b, b.size() - 4, 3); }, false}),
    ZanNameFromLabel());

// The game's ships and pieces saved, cleared and loaded back, as a resumed game gets them.
bool SavedAndLoaded() {
  // Both sections are saved before either manager is cleared, and the ships are loaded only if the
  // pieces were.
  const std::vector<uint8_t> pieces = SavePieces();
  const std::vector<uint8_t> ships = SaveShips();
  g_ShipMgr.Clear();
  g_PieceMgr.Clear();
  return g_PieceMgr.Load(pieces.data(), pieces.data() + pieces.size()) != nullptr &&
         g_ShipMgr.Load(ships.data(), ships.data() + ships.size()) != nullptr;
}

// The newest ship sprite bound to an instance id, or null.
CSprite* ShipSpriteOf(int32_t id) {
  CSprite* found = nullptr;
  // Runs through the whole list so that the last match wins. Sprites marked for deletion are
  // passed over: the one from before a Clear can still be listed under the same instance id.
  for (CDynamic* dynamic = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); dynamic != nullptr;
       dynamic = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
    auto* sprite = static_cast<CSprite*>(dynamic);
    if (sprite->m_nId == CShipInst::kSpriteId && sprite->m_pLogic != nullptr &&
        sprite->m_pLogic->m_nUser == static_cast<uint32_t>(id) &&
        (sprite->m_dwKelFlags & CDynamic::kDeleteMe) == 0) {
      found = sprite;
    }
  }
  return found;
}

TEST_F(ShipSaveTest, LoadedShipSpritesRunOnceAndStandWhereTheShipIs) {
  BuildGame(0);
  ASSERT_TRUE(SavedAndLoaded());
  const CShipInst* active = g_ShipMgr.GetActiveShipInst();
  ASSERT_NE(active, nullptr);
  const CSprite* sprite = ShipSpriteOf(active->m_nId);
  ASSERT_NE(sprite, nullptr);
  // The state has left 0 although the test ran no frame, so the logic has already run once.
  EXPECT_NE(sprite->m_pLogic->m_nState, 0);
  // Adds a half and cuts towards zero: 364 stays 364, while -712 gives -711.5 and so -711.
  EXPECT_EQ(sprite->m_nX, static_cast<int32_t>(active->m_fX + 0.5f));
  EXPECT_EQ(sprite->m_nY, static_cast<int32_t>(active->m_fY + 0.5f));
}

// A damaged save may say the docked ship shakes by any offset: the ship and its flame are placed
// at the far end of the coordinates, as a sum held to 32 bits, never wrapped round.
TEST_F(ShipSaveTest, AWildShakeFromTheSavePlacesTheShipFarOffWithoutWrapping) {
  BuildGame(0);
  CShipInst* shaken = g_ShipMgr.GetActiveShipInst();
  ASSERT_NE(shaken, nullptr);
  shaken->m_Rumble.bActive = true;
  // The signs match the ship's place: a negative x plus INT32_MIN and a positive y plus INT32_MAX
  // both leave the int range, while the opposite pairing would stay inside it.
  shaken->m_Rumble.nOffsetX = INT32_MIN;
  shaken->m_Rumble.nOffsetY = INT32_MAX;
  ASSERT_TRUE(SavedAndLoaded());
  const CShipInst* active = g_ShipMgr.GetActiveShipInst();
  ASSERT_NE(active, nullptr);
  ASSERT_TRUE(active->m_Rumble.bActive);
  ASSERT_TRUE(active->m_fX < 0.0f && active->m_fY > 0.0f) << "each sum would pass an int's end";
  const CSprite* sprite = ShipSpriteOf(active->m_nId);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->m_nX, INT32_MIN);
  EXPECT_EQ(sprite->m_nY, INT32_MAX);
  // Nothing is compared here: the ship's logics just have to get through frames with these
  // coordinates.
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
  }
}

TEST_F(ShipSaveTest, AMissingPieceIsDropped) {
  BuildGame(0);
  std::vector<uint8_t> ships = SaveShips();
  // The last 8 bytes belong to the cache and the 8 before them are the two piece ids, so the first
  // id is 16 bytes from the end. No piece has the id 999, and the load still succeeds with the
  // other one.
  const size_t firstPieceId = ships.size() - 8 - 8;
  Put(ships, firstPieceId, 999);
  ASSERT_NE(LoadShips(ships, ships.size()), nullptr);
  EXPECT_EQ(g_ShipMgr.GetActiveShipInst()->m_Pieces.size(), 1u);
}

}  // namespace
