#pragma once

#include "gameplay/common/SaveCursor.h"
#include "gameplay/save/PlayStateFields.h"

// The play fields that close the save stream: the play globals and the play state's fields,
// 57 ints in their fixed order (the game's identity text as 64 bytes among them).

// The click-block time is written as 0.
void WritePlayFields(SaveWriter& out, const PlayStateFields& fields);
// Nothing changes unless the fields are whole and the saved play mode is the current one; other
// than the running game's own snapshot (trusted), the sub-state must be one a game is saved in
// (2, 13, 16), and a pending or click switch must name a sub-state with an entry other than
// leaving (99). Every field is restored but the music track, which goes on as it is; the game's
// identity text is terminated. The play state hands in the play record (g_PlayFields), so gameplay
// reads the loaded sub-state from there.
bool ReadPlayFields(SaveReader& in, PlayStateFields* fields, bool trusted);
