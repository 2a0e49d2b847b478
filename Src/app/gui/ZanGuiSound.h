#pragma once

class CZanKel;

// Where the sprite-drawn controls' click and hover sounds go. By default they play by name
// through the root's sound table (silent without a root or a table); tests put a recording
// player in its place.
using ZanGuiSoundPlayer = void (*)(CZanKel* kel, const char* name);

// Null puts the sound table back.
void ZanGuiSetSoundPlayer(ZanGuiSoundPlayer player);
void ZanGuiPlaySound(CZanKel* kel, const char* name);
