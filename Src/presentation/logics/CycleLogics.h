#pragma once

class CDynamic;

// The cycling animations and the flashes. Each answers true and lives until its owner deletes
// it, except AniCycleRemove.

// Runs its animation, or "GAME_CYCLE100" when it was given none.
int AniCycle(CDynamic* dynamic);
// The same, shown, removed at the start time field (when not 0) or at the animation's end.
int AniCycleRemove(CDynamic* dynamic);
// Dark 750 ms, lit 250 ms, beginning dark.
int AttentionFlashLogic(CDynamic* dynamic);
// Lit 1250 ms, dark 250 ms, after one dark frame.
int AttentionContinueFlashLogic(CDynamic* dynamic);
// Left to the engine's blinking with a short dark phase.
int FlashLogic(CDynamic* dynamic);
