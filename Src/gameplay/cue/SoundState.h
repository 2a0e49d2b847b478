#pragma once

class CSound;

// The game's sound table (the root's): a sound with a buffer by name, or null.
CSound* FindGameSound(const char* name);
// Whether any instance of the sound is playing.
bool IsSoundPlaying(CSound* sound);
