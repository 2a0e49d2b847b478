#pragma once

class CZanDisplayMgrD3DWin;
class CZanDisplayRenderViewFrame;

// The sprite library's main root as the game uses it.

// Up: every manager exists and the pages are valid.
bool IsKelUp();
bool IsKelWindowed();
// The root's display manager and its render-view frame; null while the root has none.
CZanDisplayMgrD3DWin* KelDisplayMgr();
CZanDisplayRenderViewFrame* KelViewFrame();

// A mode switch or resize in progress, for the game (which then draws no frames and ignores
// display changes) and for the root alike.
void SetModeChanging(bool changing);

// Full detail with the 3D character on, else none; one render pass, on, that keeps the device
// state around the render sprites and turns itself off when that fails; the frame's clip back
// to the default.
void SetUpKelDetail(bool eyeDeder, bool disable3D);

// One frame in three steps: the render passes, drawing begun without clearing and the
// background page; the new tiles and the dynamics drawn; drawing ended (the frame presents).
// The caller runs the dynamics' logics between the first two.
void BeginKelFrame();
void DrawKelPages();
void EndKelFrame();
// A repaint without a frame's logic: the background page and the dynamics, presented.
void PaintKelFrame();

// The timed fades of the root's sound manager, once a frame and while the screen waits.
void UpdateKelSound();
// Points the screen transitions' waits at the root's sound fades.
void HookKelSoundFades();
// Frees the root with its display manager; the back frame and the display global go with it.
void FreeKel();
