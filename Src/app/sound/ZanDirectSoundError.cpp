/*
 * Turns DirectSound result codes into text and reports failures by beep, debug line and message
 * box. Names come from one table of known codes, and both text forms share one formatter,
 * differing only in their pattern. The three switches work independently; with all of them off a
 * report does nothing.
 */
#include "app/sound/ZanDirectSoundError.h"

#include <cstdio>

#include "foundation/log/ZanLogFile.h"
#include "platform/audio/ZanAudioAlert.h"

bool g_bDirectSoundErrorBeep = false;
bool g_bDirectSoundErrorDebugOutput = false;
bool g_bDirectSoundErrorMessageBox = false;

namespace {

// Printed in every report, whichever source file the line number comes from.
constexpr const char* kSourceName = "ZanDirectSoundMgr.cpp";

struct ErrorName {
  HRESULT code;
  const char* name;
};

constexpr ErrorName kNames[] = {
    {DSERR_UNSUPPORTED, "DSERR_UNSUPPORTED"},     {DSERR_GENERIC, "DSERR_GENERIC"},
    {DSERR_NOAGGREGATION, "DSERR_NOAGGREGATION"}, {DSERR_OUTOFMEMORY, "DSERR_OUTOFMEMORY"},
    {DSERR_INVALIDPARAM, "DSERR_INVALIDPARAM"},   {DSERR_ALLOCATED, "DSERR_ALLOCATED"},
    {DSERR_CONTROLUNAVAIL, "DSERR_CONTROLUNAVAIL"}, {DSERR_INVALIDCALL, "DSERR_INVALIDCALL"},
    {DSERR_PRIOLEVELNEEDED, "DSERR_PRIOLEVELNEEDED"}, {DSERR_BADFORMAT, "DSERR_BADFORMAT"},
    {DSERR_NODRIVER, "DSERR_NODRIVER"},           {DSERR_BUFFERLOST, "DSERR_BUFFERLOST"},
    {DSERR_OTHERAPPHASPRIO, "DSERR_OTHERAPPHASPRIO"},
};

const ErrorName* Find(HRESULT result) {
  for (const ErrorName& e : kNames) {
    if (e.code == result) {
      return &e;
    }
  }
  return nullptr;
}

// The pattern must take a string, an int, a string, an int and a string, in that order. Only the
// low 16 bits of the code are printed, so 0x88780096 shows as 150. Text beyond 511 characters is
// cut.
std::string Format(const char* pattern, int line, HRESULT result) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, kSourceName, line, Zan_DirectSoundErrorName(result),
                static_cast<int>(static_cast<uint32_t>(result) & 0xFFFFu),
                Zan_DirectSoundErrorMessage(result));
  return text;
}

}  // namespace

const char* Zan_DirectSoundErrorName(HRESULT result) {
  if (result == DS_OK) {
    return "DS_OK";
  }
  const ErrorName* e = Find(result);
  return e != nullptr ? e->name : "Unknown error code";
}

const char* Zan_DirectSoundErrorMessage(HRESULT result) {
  if (result == DS_OK) {
    return "No error";
  }
  // The table holds no descriptions, so "No message" only tells that the code is a known one.
  return Find(result) != nullptr ? "No message" : "Unknown error message";
}

std::string Zan_FormatDirectSoundDebugText(int line, HRESULT result) {
  return Format("%s, line %i: %s (%i) - %s\n", line, result);
}

std::string Zan_FormatDirectSoundBoxText(int line, HRESULT result) {
  return Format("%s, line %i\n\n%s (%i)\n\n%s", line, result);
}

void Zan_ReportDirectSoundError(int line, HRESULT result) {
  if (g_bDirectSoundErrorBeep) {
    ZanAudioAlertBeep();
  }
  if (g_bDirectSoundErrorDebugOutput) {
    // Passed as an argument, so a percent sign in the text isn't read as a format.
    DebugPrintf("%s", Zan_FormatDirectSoundDebugText(line, result).c_str());
  }
  if (g_bDirectSoundErrorMessageBox) {
    ZanAudioAlertBox("DirectSoundMgr", Zan_FormatDirectSoundBoxText(line, result).c_str());
  }
}
