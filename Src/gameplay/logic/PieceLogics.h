#pragma once

#include <cstdint>
#include <span>

class CDynamic;
class CPieceInst;
class CSprite;

inline constexpr const char* kPieceInstLogicName = "PieceInstLogic";
inline constexpr const char* kPieceBeltPulseLogicName = "PieceBeltPulseLogic";
inline constexpr const char* kPieceUnitColorBonusLogicName = "PieceUnitColorBonusLogic";
inline constexpr const char* kPieceUnitColorGlowLogicName = "PieceUnitColorGlowLogic";
inline constexpr const char* kPieceCargoSpriteNumLogicName = "PieceCargoSpriteNumLogic";
inline constexpr const char* kPieceDropLogicName = "PieceDropLogic";

inline constexpr int32_t kPieceDropSpriteId = 8107;
inline constexpr int32_t kPieceDropLayer = 3000;
// The cargo number's creator writes the game time its number starts rising into this data slot
// of the number's logic.
inline constexpr int kCargoNumberStartSlot = 0;

// A piece's sprite: follows its instance (logic value = the instance id), turning clockwise
// towards its rotation, clipped at the belt's left end while on the belt.
int PieceInstLogic(CDynamic* dynamic);
// The glint that slides along the belt from right to left every few seconds.
int PieceBeltPulseLogic(CDynamic* dynamic);
// A star of the colour-group bonus bursting out (logic value = its frame).
int PieceUnitColorBonusLogic(CDynamic* dynamic);
// A square of the colour-group bonus fading in and out (logic value = its frame).
int PieceUnitColorGlowLogic(CDynamic* dynamic);
// The colour-group bonus number rising and fading.
int PieceCargoSpriteNumLogic(CDynamic* dynamic);
// A dropped or dumped piece spinning away off the screen.
int PieceDropLogic(CDynamic* dynamic);

struct PieceLogicEntry {
  const char* pszName;
  int (*pfnLogic)(CDynamic*);
};
// The six logics by name, for the logic-name table.
std::span<const PieceLogicEntry> PieceLogicTable();

// A sprite 8107 showing the piece at its place and angle, falling away; its logic has run once.
CSprite* CreatePieceDropSprite(const CPieceInst& piece);
