/*
 * Fills a BuildParameters from the records of the info store. Every read hands over the field's
 * present value as the fallback, so whichever section is read later has the last word.
 * ReadBuildParameters fixes that order: BUILD, then PARTNER over some of the same fields, then
 * LOCALIZE, and last the "string" records for the separator and currency texts. Reordering those
 * calls changes which setting wins.
 */
#include "shell/build/BuildParameters.h"

#include <cstdlib>

#include "foundation/info/ZanInfo.h"
#include "shell/common/ShellLog.h"

BuildParameters g_BuildParams;

namespace {

constexpr size_t kMaxTextLength = 1023;

class CParamReader {
public:
  // The record is looked up once and only pointed to, so a reader must not outlive the info
  // store's records. When there is no such record the pointer stays null and each read leaves its
  // value as it was.
  CParamReader(const CZanInfo& info, const char* type)
      : m_pRecord(info.FindRecord(type, nullptr, nullptr)) {}

  // The current text goes in as the default, so the result may point into *value itself. It is
  // copied into a new string before the assignment for that reason.
  void Text(const char* key, std::string* value) const {
    if (m_pRecord != nullptr) {
      *value = std::string(m_pRecord->GetString(key, value->c_str())).substr(0, kMaxTextLength);
    }
  }
  void Bool(const char* key, bool* value) const {
    if (m_pRecord != nullptr) {
      *value = m_pRecord->GetBool(key, *value);
    }
  }
  void Int(const char* key, int32_t* value) const {
    if (m_pRecord != nullptr) {
      *value = m_pRecord->GetInt(key, *value);
    }
  }

private:
  const ZanInfoRecord* m_pRecord;
};

void ReadBuildSection(const CParamReader& build, BuildParameters* p) {
  build.Text("MORE_GAMES_URL", &p->sMoreGamesUrl);
  build.Bool("MORE_GAMES_BUTTON", &p->bMoreGamesButton);
  build.Bool("ZANDREX_BUTTON", &p->bZandrexButton);
  build.Bool("DO_EMAIL_CAPTURE", &p->bDoEmailCapture);
  build.Bool("REDUNDANT_EMAIL_POST", &p->bRedundantEmailPost);
  build.Text("EMAIL_SERVER", &p->sEmailServer);
  build.Text("EMAIL_FILE", &p->sEmailFile);
  build.Text("EMAIL_POST_STRING", &p->sEmailPostString);
  build.Text("TELL_FRIEND_SERVER", &p->sTellFriendServer);
  build.Bool("SKIP_LOGO_1", &p->bSkipLogo1);
  build.Bool("DO_LOGO_2", &p->bDoLogo2);
  build.Bool("DO_ZANDREX_LOGO_URL", &p->bDoZandrexLogoUrl);
  build.Int("MORE_GAMES_BUTTON_X", &p->nMoreGamesButtonX);
  build.Int("MORE_GAMES_BUTTON_Y", &p->nMoreGamesButtonY);
  build.Text("REGISTRY_FOLDER", &p->sRegistryFolder);
  build.Text("VERSION_SUFFIX", &p->sVersionSuffix);
  build.Bool("DISABLE_TITLE_SCREEN_VERSION_DISPLAY", &p->bDisableTitleScreenVersionDisplay);
  build.Bool("REMOVE_ALL_HIGH_SCORES", &p->bRemoveAllHighScores);
  build.Bool("TELL_FRIEND_BUTTON", &p->bTellFriendButton);
  build.Text("EXTERNAL_LOADING_SCREEN", &p->sExternalLoadingScreen);
  build.Text("EXTERNAL_TITLE_SCREEN", &p->sExternalTitleScreen);
  build.Bool("DO_SURVEY_LINK", &p->bDoSurveyLink);
  build.Text("SURVEY_LINK", &p->sSurveyLink);
  build.Bool("DO_TITLE_LOGO2", &p->bDoTitleLogo2);
  build.Int("TITLE_LOGO2_X", &p->nTitleLogo2X);
  build.Int("TITLE_LOGO2_Y", &p->nTitleLogo2Y);
  build.Bool("AUTO_SAVE_TO_FILE", &p->bAutoSaveToFile);
  build.Int("AUTO_SAVE_TO_FILE_FREQUENCY_IN_SECONDS", &p->nAutoSaveFrequencySeconds);
}

// Runs on the struct that ReadBuildSection has filled, so the BUILD values are the defaults here.
// If BUILD gives TITLE_LOGO2_X as 200, then 200 is the default that the partner's read starts
// from.
void ReadPartnerSection(const CParamReader& partner, BuildParameters* p) {
  partner.Text("EXTERNAL_LOADING_SCREEN", &p->sExternalLoadingScreen);
  partner.Text("EXTERNAL_TITLE_SCREEN", &p->sExternalTitleScreen);
  partner.Text("EXTERNAL_LOGO2_SCREEN", &p->sExternalLogo2Screen);
  partner.Text("EXTERNAL_TITLE_LOGO2", &p->sExternalTitleLogo2);
  partner.Bool("SKIP_LOGO_1", &p->bSkipLogo1);
  // Skipping the first logo also drops the second, whatever DO_LOGO_2 says. This holds without a
  // PARTNER record too: SKIP_LOGO_1 and DO_LOGO_2 both on in BUILD still end with bDoLogo2 false.
  if (p->bSkipLogo1) {
    p->bDoLogo2 = false;
  } else {
    partner.Bool("DO_LOGO_2", &p->bDoLogo2);
  }
  partner.Bool("DISABLE_TITLE_SCREEN_VERSION_DISPLAY", &p->bDisableTitleScreenVersionDisplay);
  partner.Bool("DO_TITLE_LOGO2", &p->bDoTitleLogo2);
  partner.Int("TITLE_LOGO2_X", &p->nTitleLogo2X);
  partner.Int("TITLE_LOGO2_Y", &p->nTitleLogo2Y);
}

// A "string" record's text, or nothing.
const ZanInfoRecord* StringRecord(const CZanInfo& info, const char* id) {
  return info.FindRecord("string", id, "ID");
}

// A missing record or an empty text keeps the value passed in. strtol reads the leading number, so
// "250" gives 250, "12x" gives 12 and "abc" gives 0. The range check then turns whatever lies
// outside 1 to 100000 into 1, which also keeps the divisor from being zero.
int32_t ReadFactor(const CZanInfo& info, const char* id, int32_t value) {
  const ZanInfoRecord* record = StringRecord(info, id);
  if (record != nullptr) {
    const std::string text = record->GetString("val", "");
    if (!text.empty()) {
      value = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    }
  }
  return value >= 1 && value <= 100000 ? value : 1;
}

void ReadNumberTexts(const CZanInfo& info, bool english, BuildParameters* p) {
  // Set before the record is read, so the space is only a default and a THOUSANDS_SEPARATOR record
  // can still replace it.
  if (!english) {
    p->sThousandsSeparator.assign(1, ' ');
  }
  if (const ZanInfoRecord* r = StringRecord(info, "THOUSANDS_SEPARATOR")) {
    p->sThousandsSeparator =
        std::string(r->GetString("val", p->sThousandsSeparator.c_str())).substr(0, 63);
  }
  if (const ZanInfoRecord* r = StringRecord(info, "CURRENCY_SYMBOL")) {
    p->sCurrencySymbol = std::string(r->GetString("val", p->sCurrencySymbol.c_str())).substr(0, 63);
  }
  p->nCurrencyMultiplier = ReadFactor(info, "CURRENCY_MULTIPLIER", p->nCurrencyMultiplier);
  p->nCurrencyDivisor = ReadFactor(info, "CURRENCY_DIVISOR", p->nCurrencyDivisor);
  if (const ZanInfoRecord* r = StringRecord(info, "CURRENCY_SYMBOL_AT_END")) {
    p->bCurrencySymbolAtEnd = r->GetBool("VAL", p->bCurrencySymbolAtEnd);
  }
}

}  // namespace

// Walks the text once and counts "%s". "to=%s&x=%%" passes with a count of one, while "%d", "%5s"
// and a lone "%" at the end are refused on the spot. An empty text counts zero and is refused as
// well, so the caller tests for that first.
bool IsSafeEmailPostFormat(const std::string& format) {
  int strings = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      // Steps over the second percent sign so that it does not start a conversion: "%%s" is a
      // literal percent and an s, and counts nothing.
      ++i;
    } else if (i + 1 < format.size() && format[i + 1] == 's') {
      ++strings;
      ++i;
    } else {
      return false;
    }
  }
  return strings == 1;
}

void ReadBuildParameters(const CZanInfo& info, bool english, BuildParameters* p) {
  const CParamReader build(info, "BUILD");
  ReadBuildSection(build, p);
  if (!p->sEmailPostString.empty() && !IsSafeEmailPostFormat(p->sEmailPostString)) {
    LogPrintf("EMAIL_POST_STRING must hold one %%s and no other conversion; it is ignored.\n");
    p->sEmailPostString.clear();
  }
  // A too short interval falls back to the default and not to the limit: 9, 0 or a negative number
  // becomes 60, while 10 stays 10.
  if (p->nAutoSaveFrequencySeconds < 10) {
    p->nAutoSaveFrequencySeconds = 60;
  }
  ReadPartnerSection(CParamReader(info, "PARTNER"), p);
  CParamReader(info, "LOCALIZE").Text("LOCALIZE_VERSION_SUFFIX", &p->sLocalizeVersionSuffix);
  // Overwrites the struct's own initial value, so it has to come before the BUILD read that may
  // override it.
  p->bEnableImeOnlyInTextDialogs = !english;
  build.Bool("ENABLE_IME_ONLY_IN_TEXT_DIALOGS", &p->bEnableImeOnlyInTextDialogs);
  build.Int("ENABLE_IME_MIN_VERSION", &p->nEnableImeMinVersion);
  ReadNumberTexts(info, english, p);
}
