#pragma once

// The developers' level jump, modal on the game's window: OK makes the typed level the current
// one and asks the play state to restart the level; true when closed with OK.
bool ShowGotoLevelDialog();
