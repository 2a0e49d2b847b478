#pragma once

#include <cstdint>
#include <vector>

// Every game sound plays by name through one rule, so a muted game, a missing sound or a sound
// started too often is handled alike everywhere: nothing plays without a sound table, while it
// is disabled, for a name it does not hold, with audio off or inside the sound's minimum replay
// interval (Kel time); otherwise the sound starts once at the effects volume with the pan
// (-100 left .. +100 right) and pitch step (percent, 0 normal). True when it started.
bool PlayNamedSound(const char* name, int32_t pan = 0, int32_t pitch = 0);

// A cue by its sound's name: the pan and pitch its row in the cue table gives, or the plain rule
// for a name without a row. The purchase cue rises with the level's purchases; the other cues
// that take a value play here as with 0 (the drop as in the middle of the screen).
void PlayCue(const char* name);

// The sound names of the cue table, in its order.
std::vector<const char*> CueTableSounds();

// The drop cue pans by the piece's screen x: left of 256, middle up to 768, else right.
void PlaySound_PiecesDrop(int32_t x);
// Each step of a touch streak above 1 raises the pitch by 5.
void PlaySound_PiecesTouchBonus(int32_t streak);
// Each purchase of one shop visit above the first raises the pitch by 3.
void PlaySound_TweenPowerupPurchase(int32_t powerupsBought);
// One rand() for the pitch (0..10) on every call, also when nothing plays.
void PlaySound_SignsHit();
// The looped cues: unless playing already (and with audio on) they start looped at volume 1 (0
// when the effects are silent) and fade up to the effects volume over 1000 ms; the disabled
// flag and the replay interval do not apply.
void PlaySound_PatchLoop();
void PlaySound_ScoresLoop();
// The scores screen's loop faded to silence over the time and stopped, when it is playing.
void FadeOutScoresLoop(uint32_t fadeMs);
// Fades the game-over fanfare out and stops it, when it is playing and audio is on.
void FadeOutGameOverFanfare(uint32_t fadeMs);
