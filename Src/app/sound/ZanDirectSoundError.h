#pragma once

#include <string>

#include "platform/audio/DsTypes.h"

// Development switches of the DirectSound failure report; all off unless a developer sets them.
extern bool g_bDirectSoundErrorBeep;
extern bool g_bDirectSoundErrorDebugOutput;
extern bool g_bDirectSoundErrorMessageBox;

// The name and message of a result code ("DS_OK" and "No error" for 0).
const char* Zan_DirectSoundErrorName(HRESULT result);
const char* Zan_DirectSoundErrorMessage(HRESULT result);
// The texts of the debug line and of the message box for a failure at a source line.
std::string Zan_FormatDirectSoundDebugText(int line, HRESULT result);
std::string Zan_FormatDirectSoundBoxText(int line, HRESULT result);
// The one report of a failed DirectSound call.
void Zan_ReportDirectSoundError(int line, HRESULT result);
