/*
 * Keeps two tables for the play save stream: the name each section's tags hold, and the link that
 * saves and loads that section. Both are indexed by SaveSection, so an entry's place in either
 * table is its place in the stream. Gameplay managers are linked here through their static
 * adapters, and BindSaveSection fills the slots that start out null.
 */
#include "gameplay/save/SaveSections.h"

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/special/SpecialMgr.h"

namespace {

// Must follow the order of SaveSection: index 0 is g_LevelMgr, index 23 is g_GoalMgr. A name moved
// here without its link would label another manager's bytes.
constexpr const char* kNames[kSaveSectionCount] = {
    "g_LevelMgr",     "g_CheatMgr",     "g_GameStats",      "g_LevelStats",  "g_Player",
    "g_Person",       "g_TipMgr",       "g_ActionMgr",      "g_AmbientMgr",  "g_PieceMgr",
    "g_PieceBeltMgr", "g_PieceGrabber", "g_PieceColors",    "g_ShipMgr",     "g_LayoutMgr",
    "g_FeatureMgr",   "g_DestinationMgr", "g_PowerupMgr",   "g_DoorMgr",     "g_DederMgr",
    "g_TabletPageMgr", "g_SpecialMgr",  "g_MonitorMgr",     "g_GoalMgr",
};

}  // namespace

// An index of 24 or more gives an empty string instead of reading past the table.
const char* SaveSectionName(size_t index) {
  return index < kSaveSectionCount ? kNames[index] : "";
}

// ManagerSection hands out the address of a function-local static, so these links are not owned by
// the table and are never deleted through it.
SaveSectionLinks g_SaveSectionLinks = {
    ManagerSection<g_LevelMgr>(),  // g_LevelMgr
    nullptr,                       // g_CheatMgr: the shell binds it
    ManagerSection<g_GameStats>(),  // g_GameStats
    ManagerSection<g_LevelStats>(),  // g_LevelStats
    ManagerSection<g_Player>(),    // g_Player
    nullptr,                       // g_Person
    nullptr,                       // g_TipMgr
    ManagerSection<g_ActionMgr>(),  // g_ActionMgr
    nullptr,                       // g_AmbientMgr
    ManagerSection<g_PieceMgr>(),  // g_PieceMgr
    ManagerSection<g_PieceBeltMgr>(),  // g_PieceBeltMgr
    ManagerSection<g_PieceGrabber>(),  // g_PieceGrabber
    ManagerSection<g_PieceColors>(),  // g_PieceColors
    ManagerSection<g_ShipMgr>(),   // g_ShipMgr
    nullptr,                       // g_LayoutMgr
    ManagerSection<g_FeatureMgr>(),  // g_FeatureMgr
    ManagerSection<g_DestinationMgr>(),  // g_DestinationMgr
    ManagerSection<g_PowerupMgr>(),  // g_PowerupMgr
    nullptr,                       // g_DoorMgr
    nullptr,                       // g_DederMgr
    nullptr,                       // g_TabletPageMgr
    ManagerSection<g_SpecialMgr>(),  // g_SpecialMgr
    nullptr,                       // g_MonitorMgr
    ManagerSection<g_GoalMgr>(),   // g_GoalMgr
};

// Replaces whatever link the slot held, and null unbinds it. Only the pointer is kept, so the link
// must outlive its use in the table.
void BindSaveSection(SaveSection section, CSaveSectionLink* link) {
  g_SaveSectionLinks[static_cast<size_t>(section)] = link;
}
