/*
 * Moves the start-up options between a StartupOptions struct and an ini-style settings file. Two
 * tables tie section and key names to struct members, and both loading and saving walk them, so a
 * new setting needs just a field and a table row. Loading takes the values as they stand; saving
 * normalizes the caller's struct first.
 */
#include "shell/devdialogs/StartupOptions.h"

#include <algorithm>
#include <vector>

#include "platform/win32/PrivateProfile.h"
#include "shell/common/ShellLog.h"

namespace {

struct FlagKey {
  const char* section;
  const char* key;
  bool StartupOptions::*member;
};

constexpr FlagKey kFlags[] = {
    {"Display", "FullScreen", &StartupOptions::FullScreen},
    {"Display", "Windowed1024x768", &StartupOptions::Windowed1024x768},
    {"Display", "WindowedCustom", &StartupOptions::WindowedCustom},
    {"Display", "Disable3D", &StartupOptions::Disable3D},
    {"Display", "ForceAspectRation4By3", &StartupOptions::ForceAspectRation4By3},
    {"Audio", "DisableAllAudio", &StartupOptions::DisableAllAudio},
    {"Audio", "DisableFreqControl", &StartupOptions::DisableFreqControl},
    {"Internal", "EnableSpecialDebug", &StartupOptions::EnableSpecialDebug},
    {"Internal", "EnableSleep", &StartupOptions::EnableSleep},
    {"Internal", "EnableLogging", &StartupOptions::EnableLogging},
    {"Internal", "LogUpdates", &StartupOptions::LogUpdates},
};

struct SizeKey {
  const char* key;
  int StartupOptions::*member;
};

constexpr SizeKey kSizes[] = {
    {"WindowedCustomWidth", &StartupOptions::WindowedCustomWidth},
    {"WindowedCustomHeight", &StartupOptions::WindowedCustomHeight},
};

}  // namespace

void LoadStartupOptions(const std::string& iniFile, StartupOptions* options) {
  const char* file = iniFile.c_str();
  for (const FlagKey& flag : kFlags) {
    // The member's present value serves as the default, so the caller must fill the struct before
    // loading.
    const bool current = options->*flag.member;
    options->*flag.member =
        GetPrivateProfileIntA(flag.section, flag.key, current ? 1 : 0, file) != 0;
  }
  for (const SizeKey& size : kSizes) {
    options->*size.member =
        static_cast<int>(GetPrivateProfileIntA("Display", size.key, options->*size.member, file));
  }
}

// With both FullScreen and WindowedCustom set, only FullScreen survives. With none of the three
// set, nothing is changed and the result means a plain window. The sizes are clamped only when the
// custom window wins: a width of 100 becomes 128 and 5000 becomes 4096.
void NormalizeStartupOptions(StartupOptions* options) {
  if (options->FullScreen) {
    options->Windowed1024x768 = false;
    options->WindowedCustom = false;
  } else if (options->Windowed1024x768) {
    options->WindowedCustom = false;
  } else if (options->WindowedCustom) {
    options->WindowedCustomWidth =
        std::clamp(options->WindowedCustomWidth, kMinCustomWindowSide, kMaxCustomWindowSide);
    options->WindowedCustomHeight =
        std::clamp(options->WindowedCustomHeight, kMinCustomWindowSide, kMaxCustomWindowSide);
  }
  options->EnableLogging = options->EnableLogging || options->LogUpdates;
}

bool SaveStartupOptions(const std::string& iniFile, StartupOptions* options) {
  // Works on the caller's struct, so after the call it holds what was meant for the file, even if
  // the write fails.
  NormalizeStartupOptions(options);
  std::vector<PrivateProfileWrite> writes;
  for (const FlagKey& flag : kFlags) {
    writes.push_back({flag.section, flag.key, options->*flag.member ? "1" : "0"});
  }
  for (const SizeKey& size : kSizes) {
    writes.push_back({"Display", size.key, std::to_string(options->*size.member)});
  }
  if (WritePrivateProfileBatchA(writes, iniFile.c_str()) == FALSE) {
    LogPrintf("The start-up options could not be saved to %s; the file was left as it was.\n",
              iniFile.c_str());
    return false;
  }
  return true;
}
