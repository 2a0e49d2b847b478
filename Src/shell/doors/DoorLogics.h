#pragma once

class CDynamic;

// The door sprites: shown at their door's current position while the doors are not open.
int DoorLeftLogic(CDynamic* dynamic);
int DoorRightLogic(CDynamic* dynamic);
