#pragma once

class CPlayState;

// Gameplay's view of the running play state: bound from the play state's start-up to its
// shutdown, so the layers below ask the real screen while a game is played and get the owner's
// absence otherwise.
void BindPlayStateLink(CPlayState* state);
void UnbindPlayStateLink();
