#pragma once

class CDynamic;

// The two sprite logics of a dialog, each keeping its dialog state as the user pointer: the
// pane that pops in and out and reports the phase changes, and the veil that darkens the
// screen behind it. Without a dialog the sprite deletes itself.
int DialogBaseLogic(CDynamic* dynamic);
int DialogDarkenLogic(CDynamic* dynamic);
