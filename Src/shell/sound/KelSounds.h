#pragma once

#include <cstdint>

// The sprite library's sound table as the game uses it.

// Makes the Ogg Vorbis decoder once and registers it with the root's sound table; false when
// there is no table, no decoder could be made or every decoder slot is taken.
bool AddOggDecoder();
// Deletes the decoder made by AddOggDecoder, logging it; nothing when there is none.
void DeleteOggDecoderObject();

// After the global sounds are loaded: the primary buffer takes the first sound's format, and
// the sounds that would otherwise stack up when started in quick succession get their
// minimum replay intervals.
void SetUpGlobalSounds();

// Every instance of the music-class sounds plays at the volume (percent); nothing without a
// sound table.
void SetKelMusicVolume(int32_t volume);
