/*
 * Expands format text into a CZanString in one pass over its code points. InsertFormattedUtf8
 * decodes its text for InsertFormatted, which calls ZanStringFormatter::Format, and that runs a
 * FormatPass. The pass keeps two independent states, a pending backslash escape and an open brace,
 * and tries the escape first, so escapes work inside braces too. Output goes straight to the
 * target, while a placeholder's name is collected aside and looked up at the closing brace.
 * Inserted values are not scanned again, so braces in them stay literal.
 */
#include "foundation/string/ZanStringFormatter.h"

#include <cstdint>
#include <new>

#include "foundation/log/ZanLogFile.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanStringLocalizer.h"

namespace {

// Escape digits saturate instead of wrapping, so a long run can never come back to 0.
uint32_t AddDigit(uint32_t value, uint32_t base, uint32_t digit) {
  // Tested before multiplying: for \x100000000 the value is 0x10000000 when the ninth digit
  // arrives, above the limit 0x0FFFFFFF, so it becomes UINT32_MAX where wrapping would give 0.
  if (value > (UINT32_MAX - digit) / base) {
    return UINT32_MAX;
  }
  return value * base + digit;
}

int32_t HexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') {
    return static_cast<int32_t>(c - U'0');
  }
  if (c >= U'a' && c <= U'f') {
    return static_cast<int32_t>(c - U'a') + 10;
  }
  if (c >= U'A' && c <= U'F') {
    return static_cast<int32_t>(c - U'A') + 10;
  }
  return -1;
}

// The code point of a one-letter escape, or 0 for a letter without one.
char32_t ControlEscape(char32_t c) {
  // Setting bit 0x20 folds upper case to lower, so \N (0x4E becomes 0x6E) works like \n.
  switch (c | 0x20) {
    case U'a': return 7;
    case U'b': return 8;
    case U'f': return 12;
    case U'n': return 10;
    case U'r': return 13;
    case U't': return 9;
    case U'v': return 11;
    default: return 0;
  }
}

// Guards the static_casts in Expand by comparing class names; a null name on either side counts as
// no match.
bool IsKind(CZanObject* var, CZanString* className) {
  CZanString* own = var->GetClassName();
  return own != nullptr && className != nullptr &&
         own->CompareRange(className, 0, kZanEnd, 0) == 0;
}

// One pass over the format's code points.
class FormatPass {
public:
  FormatPass(const CZanString& format, CZanNamedVars* vars, ZanLogFile* warnLog, CZanString& out)
      : m_Format(format), m_pVars(vars), m_pWarnLog(warnLog), m_Out(out) {}

  void Run();

private:
  enum class Escape { kNone, kSelect, kOctal, kHex };

  bool TakeEscape(char32_t c);
  void SelectEscape(char32_t c);
  void EndNumber();
  void TakeInBraces(char32_t c);
  void Expand();
  void WarnMissing();

  const CZanString& m_Format;
  CZanNamedVars* m_pVars;
  ZanLogFile* m_pWarnLog;
  CZanString& m_Out;

  Escape m_Escape = Escape::kNone;
  uint32_t m_nNumber = 0;
  bool m_bInBraces = false;
  char32_t m_cKind = 0;
  bool m_bNameDone = false;
  CZanString m_sName;
};

void FormatPass::Run() {
  const int32_t length = m_Format.GetLength();
  for (int32_t i = 0; i < length; ++i) {
    const char32_t c = m_Format.GetAt(i);
    if (c > 0x7F) {
      // Never ends an escape or joins a name.
      m_Out.AppendChar(c);
    } else if (m_Escape != Escape::kNone && TakeEscape(c)) {
      continue;
    } else if (c == U'\\') {
      m_Escape = Escape::kSelect;
    } else if (m_bInBraces) {
      TakeInBraces(c);
    } else if (c != U'{') {
      m_Out.AppendChar(c);
    } else if (i + 1 < length) {
      // The kind character is consumed here, so it does not become part of the name.
      m_cKind = m_Format.GetAt(++i);
      m_bInBraces = true;
      m_bNameDone = false;
      m_sName.Clear();
    } else {
      return;
    }
  }
}

// True when the escape consumed c; false when c ended a number and must be processed as usual.
bool FormatPass::TakeEscape(char32_t c) {
  switch (m_Escape) {
    case Escape::kOctal:
      if (c >= U'0' && c <= U'7') {
        m_nNumber = AddDigit(m_nNumber, 8, c - U'0');
        return true;
      }
      // Run then handles c by its ordinary branches: in \101\102 the second backslash writes the
      // first number and opens the next escape.
      EndNumber();
      return false;
    case Escape::kHex:
      if (const int32_t digit = HexDigitValue(c); digit >= 0) {
        m_nNumber = AddDigit(m_nNumber, 16, static_cast<uint32_t>(digit));
        return true;
      }
      EndNumber();
      return false;
    default:
      SelectEscape(c);
      return true;
  }
}

void FormatPass::SelectEscape(char32_t c) {
  if (c == U'x' || c == U'X') {
    m_Escape = Escape::kHex;
    m_nNumber = 0;
    return;
  }
  if (c >= U'0' && c <= U'9') {
    // 8 and 9 are no octal digits: they start the escape without adding to its value.
    m_Escape = Escape::kOctal;
    // In \101 the first digit gives 1, then TakeEscape makes it 8 and 65, the code of A.
    m_nNumber = c <= U'7' ? c - U'0' : 0;
    return;
  }
  const char32_t control = ControlEscape(c);
  // A character without a control code stands for itself. Inside braces it also goes to the
  // output, so \} neither closes the placeholder nor joins its name.
  m_Out.AppendChar(control != 0 ? control : c);
  m_Escape = Escape::kNone;
}

// A value of 0 appends nothing: a 0 cell would end the text for every later conversion.
void FormatPass::EndNumber() {
  if (m_nNumber != 0) {
    m_Out.AppendChar(m_nNumber);
  }
  m_Escape = Escape::kNone;
}

void FormatPass::TakeInBraces(char32_t c) {
  if (c == U'}') {
    m_bInBraces = false;
    if (m_cKind == U'$' && m_pVars != nullptr) {
      Expand();
    }
    return;
  }
  if (m_cKind != U'$' || m_bNameDone) {
    return;
  }
  // Leading blanks are skipped and the first blank after the name ends it: {$ gold left} looks up
  // gold.
  if (c > U' ') {
    m_sName.AppendChar(c);
  } else if (m_sName.GetLength() > 0) {
    m_bNameDone = true;
  }
}

// A variable that is found but has neither handled class gives nothing, without a warning.
void FormatPass::Expand() {
  CZanNamedVarBase* var = m_pVars->Find(&m_sName);
  if (var == nullptr) {
    WarnMissing();
  } else if (IsKind(var, CZanNamedVarInt32::ClassNameString())) {
    m_Out.InsertInt32(static_cast<CZanNamedVarInt32*>(var)->m_nValue, kZanEnd);
  } else if (IsKind(var, CZanNamedVarZanString::ClassNameString())) {
    m_Out.Insert(&static_cast<CZanNamedVarZanString*>(var)->m_sValue, kZanEnd, 0, kZanEnd);
  }
}

void FormatPass::WarnMissing() {
  if (m_pWarnLog == nullptr) {
    return;
  }
  char name[256] = "";
  char format[1024] = "";
  // Long text is cut to fit, at most 255 bytes of the name and 1023 of the format.
  m_sName.GetUtf8(name, sizeof name);
  m_Format.GetUtf8(format, sizeof format);
  m_pWarnLog->PrintfAndKeep(
      "ZanStringFormatter::Format : Warning, variable not found! variable name = %s format "
      "string = %s\n",
      name, format);
}

}  // namespace

ZanStringFormatterContext::ZanStringFormatterContext(CZanStringLocalizer* localizer,
                                                     ZanLogFile* warnLog)
    : m_pLocalizer(localizer != nullptr ? localizer : &g_LocalizerEnglish), m_pWarnLog(warnLog) {
  m_pLocalizer->AddRef();
}

void ZanStringFormatterContext::Release() {
  if (m_pLocalizer != nullptr) {
    m_pLocalizer->Release();
    // Cleared so that the destructor, which calls Release again, does not drop a second reference.
    m_pLocalizer = nullptr;
  }
}

CZanString* ZanStringFormatter::Format(const CZanString* format, CZanNamedVars* vars,
                                       const ZanStringFormatterContext* context,
                                       CZanString* out) {
  if (format == nullptr) {
    return out;
  }
  const int32_t length = format->GetLength();
  if (out == nullptr) {
    // Computed in 64 bits because doubling a large length would overflow int32_t. A length of 10
    // reserves 36; a result too big for int32_t falls back to 0.
    const int64_t reserve = 2 * static_cast<int64_t>(length) + 16;
    out = new (std::nothrow) CZanString(reserve < INT32_MAX ? static_cast<int32_t>(reserve) : 0);
    if (out == nullptr) {
      return nullptr;
    }
  }
  if (length == 0) {
    out->Clear();
    return out;
  }
  FormatPass(*format, vars, context != nullptr ? context->m_pWarnLog : nullptr, *out).Run();
  return out;
}

bool CZanString::InsertFormatted(const CZanString* format, CZanNamedVars* vars, int32_t pos,
                                 CZanStringLocalizer* localizer) {
  const ZanStringFormatterContext context(localizer);
  // With no text to keep, pos has no meaning and the pass can append directly. Otherwise the
  // expansion is built apart, so it can go in at pos and format may even be this string.
  if (m_nLength == 0) {
    ZanStringFormatter::Format(format, vars, &context, this);
    return true;
  }
  CZanString expansion;
  // The length is checked before inserting because Insert returns 0 for an empty source as well as
  // for lack of memory.
  ZanStringFormatter::Format(format, vars, &context, &expansion);
  // Insert clamps pos into 0..length.
  return expansion.GetLength() == 0 || Insert(&expansion, pos, 0, kZanEnd) != 0;
}

bool CZanString::InsertFormattedUtf8(const char* format, CZanNamedVars* vars, int32_t pos,
                                     CZanStringLocalizer* localizer) {
  // Null or invalid UTF-8 decodes to an empty format, so nothing is inserted and the result is
  // true.
  const CZanString sFormat(format);
  return InsertFormatted(&sFormat, vars, pos, localizer);
}
