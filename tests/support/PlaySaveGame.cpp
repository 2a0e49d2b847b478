/*
 * Puts the gameplay globals into a fixed mid-level state, saves that state as bytes and clears out
 * sprites that loads leave behind. The first OpenPlaySaveGame builds the world, binds the section
 * doubles, wraps the level's section and then sets up ships, pieces and globals; later calls only
 * hand back the same fields. The wrapper notes a sprite serial when a read starts and
 * DeleteReplacedSprites compares against it, so the wrapper has to be bound before the first load.
 */
#include "PlaySaveGame.h"

#include <cstring>

#include "GameplayFuzzWorld.h"
#include "app/kel/Dynamic.h"
#include "app/kel/KelClock.h"
#include "SaveSectionDoubles.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/save/PlaySaveBlock.h"
#include "gameplay/save/SaveSections.h"
#include "gameplay/ship/ShipInst.h"

namespace {

// The level's section, noting the next sprite serial before each read of it.
class ReadStartMark : public CSaveSectionLink {
public:
  explicit ReadStartMark(CSaveSectionLink* level) : m_pLevel(level) {}
  uint8_t* Save(uint8_t* ptr, uint8_t* end) override { return m_pLevel->Save(ptr, end); }
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end) override {
    // Taken before the wrapped load runs, so sprites made during the read get this serial or a
    // later one.
    m_nSerial = g_KelBrandSerial;
    return m_pLevel->Load(ptr, end);
  }
  void AfterLoad() override { m_pLevel->AfterLoad(); }

  CSaveSectionLink* m_pLevel;
  uint32_t m_nSerial = 0;
};

// Never deleted: it stays bound as long as the links table lasts.
ReadStartMark* g_pReadStart = nullptr;

bool IsPieceOrShip(const CDynamic& dynamic) {
  return dynamic.m_nId == CPieceMgr::kSpriteId || dynamic.m_nId == CShipInst::kSpriteId;
}

}  // namespace

void BuildMidLevelShips() {
  g_ShipMgr.FillCache(false, 0, 3);
  CShipInst* active = g_ShipMgr.TakeShipInst(-712, 364);
  g_ShipMgr.SetActiveShipInst(active);
  int32_t bonus = 0;
  active->PlacePiece(g_PieceMgr.CreatePieceInst(kColourBlue, kShapeDouble, 0, 0), 1, 1, &bonus);
  active->PlacePiece(g_PieceMgr.CreatePieceInst(kColourRed, kShapeSingle, 0, 0), 3, 1, &bonus);
  // Loading composes every ship's picture again, so the saved ships are marked for it too.
  for (int32_t id = 30001; id <= 30004; ++id) {
    // An id in the range with no ship behind it is passed over.
    if (CShipInst* inst = g_ShipMgr.FindShipInst(id)) {
      inst->m_bCompositeDirty = true;
    }
  }
  // Every level chooses its colours before a piece comes; a game without them is no game a save
  // is taken of, and its colour section is refused.
  g_PieceColors.Choose();
  g_PieceBeltMgr.m_bActive = true;
  for (int32_t i = 0; i < 3; ++i) {
    g_PieceBeltMgr.SpawnPiece();
  }
  g_PieceBeltMgr.SpeedUp();
  g_PieceGrabber.m_bEnabled = true;
  // The front entry must exist, so the spawns come first; picking it up leaves two of the three
  // pieces on the belt.
  g_PieceGrabber.PickUp(g_PieceBeltMgr.GetEntries().front().m_pPiece);
}

void SetMidLevelPlayState(PlayStateFields* fields) {
  g_dwGameTime = 100000;
  g_TotalPlayTime = 99999;
  g_CurrentLevel = 5;
  g_StartLevel = 3;
  g_RelaxShipsLeft = 4;
  g_LevelStartTime = 12345;
  g_LevelPlayTime = 777;
  g_bCheatsUsed = 1;
  g_bLevelDecided = 1;
  g_GameStartTime = {0x11223344, 0x01D9ABCD};
  std::strcpy(g_sGameGuid, "{1A2B3C4D-5E6F-7A8B-9C-AD-BE-CF-D0-E1-F2-3}");
  g_LevelTimeLeft = 65000;
  g_MusicTrack = 3;
  fields->bGameRunning = 1;
  fields->subState = 2;
  fields->subStateTime = 4321;
  fields->pendingSubState = 10;
  // This is 500 past the game time set above, so the pending sub-state is not yet due when the
  // game is saved.
  fields->pendingDueTime = 100500;
  fields->spare = {1, 2, 3, 4, 5};
  fields->arrowsShown = 2;
  // The same level as g_CurrentLevel, so that manager and global agree.
  g_LevelMgr.m_nLevel = 5;
  g_LevelMgr.m_nShippingGoal = 4000;
  g_FeatureMgr.SetProgressLevel(5);
  g_Player.AddScore(999999999);
  g_Player.AddTokens(120);
  g_GameStats.CountPlaced(kShapeDouble, kColourBlue);
  g_GameStats.m_nRotations = 9;
  g_LevelStats.CountPlaced(kShapeSingle, kColourRed);
}

PlayStateFields& OpenPlaySaveGame() {
  static bool s_bBuilt = false;
  if (!s_bBuilt) {
    s_bBuilt = true;
    OpenGameplayFuzzWorld();
    // Bound for the whole run: the links table outlives every caller.
    static SaveSectionDoubles s_Doubles;
    // The wrapper takes the link the table holds at this moment, so the doubles are made first.
    MarkSavedGameReads();
    BuildMidLevelShips();
    SetMidLevelPlayState(&g_PlayFields);
  }
  return g_PlayFields;
}

std::vector<uint8_t> SavePlaySaveGame() {
  PlayStateFields& fields = OpenPlaySaveGame();
  // Sized to the stream limit for the save, then cut to the length that the returned end pointer
  // gives.
  std::vector<uint8_t> bytes(PlaySaveBlock::kStreamLimit);
  uint8_t* end = g_PlaySaveBlock.Save(bytes.data(), bytes.data() + bytes.size(), fields);
  bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
  return bytes;
}

void MarkSavedGameReads() {
  // Without this check a second call would put a wrapper around the wrapper.
  if (g_pReadStart == nullptr) {
    g_pReadStart =
        new ReadStartMark(g_SaveSectionLinks[static_cast<size_t>(SaveSection::LevelMgr)]);
    BindSaveSection(SaveSection::LevelMgr, g_pReadStart);
  }
}

void DeleteReplacedSprites(bool piecesAndShipsRead) {
  DeleteSprites([piecesAndShipsRead](const CDynamic& dynamic) {
    // The comparison is strict: with a mark of 500, sprite 499 goes and sprite 500, the first the
    // read made, stays. When piecesAndShipsRead is false the mark is not looked at.
    const bool replaced = piecesAndShipsRead && IsPieceOrShip(dynamic) &&
                          dynamic.GetSerial() < g_pReadStart->m_nSerial;
    return replaced || (dynamic.m_dwKelFlags & CDynamic::kDeleteMe) != 0;
  });
}
