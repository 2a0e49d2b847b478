#pragma once

class CDynamic;

// A destination marker: its picture (locked or open) once, then it rests; the map moves it.
// A marker whose destination has no patch is deleted.
int PatchDestLogic(CDynamic* dynamic);
// The map's title bar: slides in from the left a little after the map comes up.
int PatchBarLogic(CDynamic* dynamic);
