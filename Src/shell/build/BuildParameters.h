#pragma once

#include <cstdint>
#include <string>

#include "presentation/format/NumberFormat.h"

class CZanInfo;

// The switches and texts by which one build of the game differs from another, read from the
// info database after the info files are loaded. Each starts at its default. The separator and
// currency settings are the number formats' (copied to g_NumberFormat once read).
struct BuildParameters : NumberFormatParameters {
  std::string sMoreGamesUrl;
  bool bMoreGamesButton = false;
  bool bZandrexButton = false;
  bool bDoEmailCapture = false;
  bool bRedundantEmailPost = false;
  std::string sEmailServer;
  std::string sEmailFile;
  std::string sEmailPostString;
  bool bSkipLogo1 = false;
  bool bDoLogo2 = false;
  bool bDoZandrexLogoUrl = false;
  int32_t nMoreGamesButtonX = 0;
  int32_t nMoreGamesButtonY = 0;
  std::string sRegistryFolder = "Software\\Zandrex\\VirezaduVuvuziv";
  std::string sVersionSuffix = "unl";
  bool bDisableTitleScreenVersionDisplay = false;
  bool bRemoveAllHighScores = true;
  bool bTellFriendButton = false;
  // The tell-a-friend service's domain; empty sends nothing.
  std::string sTellFriendServer;
  std::string sExternalLoadingScreen = "loading.jpg";
  std::string sExternalTitleScreen = "title.jpg";
  std::string sExternalLogo2Screen = "logo2.jpg";
  std::string sExternalTitleLogo2 = "titlelogo2.jpg";
  bool bDoSurveyLink = false;
  std::string sSurveyLink;
  bool bDoTitleLogo2 = true;
  int32_t nTitleLogo2X = 100;
  int32_t nTitleLogo2Y = 560;
  bool bAutoSaveToFile = true;
  int32_t nAutoSaveFrequencySeconds = 60;
  std::string sLocalizeVersionSuffix;
  bool bEnableImeOnlyInTextDialogs = false;
  int32_t nEnableImeMinVersion = 1500;
};

extern BuildParameters g_BuildParams;

// Reads every parameter from info in the documented order; english decides the defaults of the
// input-method switch and of the thousands separator.
void ReadBuildParameters(const CZanInfo& info, bool english, BuildParameters* params);
// The e-mail post text is later used as a printf format with the address as its one value: it
// is kept only when its conversions are exactly one "%s" (any number of "%%"); otherwise it
// becomes empty and the answer is false.
bool IsSafeEmailPostFormat(const std::string& format);
