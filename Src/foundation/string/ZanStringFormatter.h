#pragma once

#include "foundation/string/ZanString.h"

class CZanNamedVars;
class CZanStringLocalizer;
class ZanLogFile;

// What one formatting call works with. The localizer is referenced for the call's duration (the
// formatter itself does not consult it); the warning log is only borrowed.
class ZanStringFormatterContext {
public:
  // A null localizer means g_LocalizerEnglish.
  explicit ZanStringFormatterContext(CZanStringLocalizer* localizer = nullptr,
                                     ZanLogFile* warnLog = nullptr);
  ~ZanStringFormatterContext() { Release(); }
  ZanStringFormatterContext(const ZanStringFormatterContext&) = delete;
  ZanStringFormatterContext& operator=(const ZanStringFormatterContext&) = delete;

  // Drops the localizer's reference; the context holds none afterwards.
  void Release();

  CZanStringLocalizer* m_pLocalizer = nullptr;
  // Receives one line per missing variable; null means no warning.
  ZanLogFile* m_pWarnLog = nullptr;
};

namespace ZanStringFormatter {

// Expands format into out: "{$Name}" becomes the variable's value (nothing, and a warning line,
// when it is missing), "{" with any other kind character swallows everything up to "}", and
// backslash escapes (\n, \t, ..., \xHH, octal \NNN, \{ for a literal brace) are expanded, also
// inside braces. Code points above 0x7F are copied at once in every state. An empty format clears
// out; any other appends to it. A null out gives a new heap string the caller owns (null when
// memory runs out); a null format leaves out as it is. vars may be null: placeholders then give
// nothing and warn nothing. out must not be format.
CZanString* Format(const CZanString* format, CZanNamedVars* vars,
                   const ZanStringFormatterContext* context, CZanString* out);

}  // namespace ZanStringFormatter
