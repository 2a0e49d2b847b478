#pragma once

class CZanKel;

// Where the sprite-drawn controls' click and hover sounds go: the player plays a sound by name
// through the root's sound table. The program installs it once the sound table exists; until
// then, and without a root, the controls stay silent.
using ZanGuiSoundPlayer = void (*)(CZanKel* kel, const char* name);

// Null removes the player.
void ZanGuiSetSoundPlayer(ZanGuiSoundPlayer player);
void ZanGuiPlaySound(CZanKel* kel, const char* name);
