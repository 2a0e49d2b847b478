#pragma once

#include <string>

// The settings the advanced start-up window offers, as the settings file keeps them.
struct StartupOptions {
  bool FullScreen = true;
  bool Windowed1024x768 = false;
  bool WindowedCustom = false;
  int WindowedCustomWidth = 1280;
  int WindowedCustomHeight = 800;
  bool Disable3D = false;
  bool ForceAspectRation4By3 = false;
  bool DisableAllAudio = false;
  bool DisableFreqControl = false;
  bool EnableSpecialDebug = false;
  bool EnableSleep = false;
  bool EnableLogging = false;
  bool LogUpdates = false;
};

inline constexpr int kMinCustomWindowSide = 128;
inline constexpr int kMaxCustomWindowSide = 4096;

// Reads the keys from the file (non-zero reads as on); missing keys keep the values given.
void LoadStartupOptions(const std::string& iniFile, StartupOptions* options);
// Full screen clears both windowed choices, else the 1024x768 choice clears the custom one, else
// a custom size is held to 128..4096; cycle logging needs logging.
void NormalizeStartupOptions(StartupOptions* options);
// Normalizes, then writes all thirteen keys in one replacement of the file; false (and the file
// unchanged) when the file cannot be read or written.
bool SaveStartupOptions(const std::string& iniFile, StartupOptions* options);
