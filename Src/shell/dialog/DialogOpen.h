#pragma once

#include <cstdint>

struct DialogDesc;

// Opening dialogs. Each answers false while a dialog is already open (the state manager holds
// a suspended state) or when the dialog could not start; nothing is queued.

// A cleared description with the state id, the veil choice and position 512, 350.
bool OpenDialog(int32_t stateId, bool darken);
// The description copied whole into g_DialogDesc, then its state pushed.
bool OpenDialogDesc(const DialogDesc& description);
// A generic dialog (state 55) with a header text or picture, a body text and up to two
// standard buttons.
bool ShowGenericDialog(const char* headerText, const char* bodyText, bool useHeaderImage,
                       const char* headerImageSet, int32_t headerFrame, int32_t resultCommand,
                       int32_t resultParam, int32_t button1, int32_t button2, bool darken);
// Header and body looked up by string id; result command kCmdDialogAnswered, veil on.
bool ShowTextDialog(const char* headerTextId, const char* bodyTextId, int32_t resultParam,
                    int32_t button1, int32_t button2);
// Frame 1 of the header set above the body looked up by string id; result command
// kCmdDialogAnswered.
bool ShowImageHeaderDialog(const char* bodyTextId, const char* headerImageSet,
                           int32_t resultParam, int32_t button1, int32_t button2, bool darken);
