#pragma once

class CDynamic;

// The general waits and fades sprites and data name. Each answers true (the sprite lives on);
// a creator sets the start and end time fields (gameplay/common/LogicFields.h) before the first
// call where the logic reads them.

// Fades in over the end time field's length from the start time, then stands opaque.
int FadeInDoNothing(CDynamic* dynamic);
// Removed once the start time is reached.
int DoNothingRemove(CDynamic* dynamic);
// Fades out between its times (now .. now + 250 unless both are given), then goes.
int AlphaTrailLogic(CDynamic* dynamic);
// Fades in between its times (now .. now + 750 unless both are given), then leaves its picture
// as a fixed tile and goes.
int TileFadeInLogic(CDynamic* dynamic);
// Opaque to invisible and back, 750 ms each way, for ever.
int AlphaCycle(CDynamic* dynamic);
// Fades in between its times, waits for a click or key, fades out as long and goes.
int FadeInOutSignLogic(CDynamic* dynamic);
// Runs its animation while fading out over 75 ms per frame of its set; goes at either end.
int AniAlphaForwardLogic(CDynamic* dynamic);
// The same between the creator's times.
int AniAlphaForwardCustomLogic(CDynamic* dynamic);
