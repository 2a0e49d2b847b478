#pragma once

#include <cstdint>

class CDynamic;
class CSprite;

// The small steps the general sprite logics are made of. Times are game milliseconds; a fade
// runs between the start and end time fields of the dynamic's logic.
namespace logic_steps {

int32_t& State(CDynamic* dynamic);
int32_t& Field(CDynamic* dynamic, int slot);
uint32_t TimeField(CDynamic* dynamic, int slot);
void SetTimeField(CDynamic* dynamic, int slot, uint32_t time);
bool Reached(CDynamic* dynamic, int slot);

void NoCollision(CDynamic* dynamic);
void SetHidden(CDynamic* dynamic, bool hidden);
void SetAlpha(CDynamic* dynamic, bool on);
void FlagForDeletion(CDynamic* dynamic);

// The transparency over the start .. end span from one value to the other; shows the sprite and
// sets its alpha mode.
void Fade(CDynamic* dynamic, int32_t from, int32_t to);
// The interpolation alone, over the same span.
int32_t Interpolate(CDynamic* dynamic, int32_t from, int32_t to);
// The frame over the same span between the image set's ends; false without an image set.
bool InterpolateFrame(CSprite* sprite, bool backward);

// Counts the timer down by the frame time; at its end it becomes 0 and the answer is true.
bool CountDown(int32_t& timer);
// The sprite's animation has run to its end and waits no more.
bool AnimationEnded(const CSprite& sprite);
// Posts the logic's command to the main window when its id is above 0.
void PostLogicCommand(CDynamic* dynamic);

}  // namespace logic_steps
