#pragma once

#include <cstdint>

class CDynamic;

// Operations over the sprite library's dynamics that the screens share. Each answers 0 or false
// while the library is down; "sprite" means a dynamic of the sprite kinds. A dynamic marked for
// deletion goes at the end of the frame's logic pass.

// Every sprite with the id marked for deletion, hidden at once and given the id 1; the count.
int KillDynamicsById(int32_t id);
// Every sprite with the id marked for deletion; the count.
int DeleteDynamicsById(int32_t id);
// The dynamic (any kind) or the sprite of that serial marked for deletion; false when none.
bool DeleteDynamicByHandle(uint32_t serial);
bool DeleteSpriteByHandle(uint32_t serial);
bool DynamicIdExists(int32_t id);
// The tip arrows (id 1306) that are not closing yet are told to close; the count.
int CloseTipArrows();
// The dynamic's logic run once; its answer, 0 when the dynamic or its logic is missing.
int RunDynamicLogic(CDynamic* dynamic);
// The logic of every sprite with the id run once; the count.
int RunLogicsById(int32_t id);
