/*
 * Fills a tablet page either from an authored record or from a special order. Parse stores fields
 * while it checks them, so a page is complete only when it returns true. SetupSpecialPage writes
 * just the fields that a special order uses, so a page being reused has to be cleared first. Both
 * kinds end up as body text plus an image set name and frame for the header.
 */
#include "presentation/pages/TabletPage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "foundation/info/ZanInfoRecord.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringFormatter.h"
#include "gameplay/special/Special.h"
#include "presentation/format/NumberFormat.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/util/ShellText.h"

namespace {

constexpr int32_t kFirstShape = 13;
// The goods kinds of the special-order shapes 13 to 19, as the profit texts are named; any other
// shape names no kind and looks up the bare prefix.
constexpr std::array<const char*, 7> kShapeKinds = {"ELECTRONICS", "TOOLS",    "FOOD",
                                                    "SPORTS",      "MEDICAL",  "CLOTHING",
                                                    "FRAGILE"};
// The profit text is read whole before it is filled in and cut.
constexpr size_t kProfitFormatBytes = 1022;

const char* ShapeKind(int32_t shape) {
  // Subtracts in 64 bits so that a very low shape cannot overflow. Shape 13 gives slot 0,
  // ELECTRONICS, and 19 gives slot 6, FRAGILE; 12 and 20 fall outside and give an empty string.
  const int64_t slot = int64_t{shape} - kFirstShape;
  return slot >= 0 && slot < static_cast<int64_t>(kShapeKinds.size())
             ? kShapeKinds[static_cast<size_t>(slot)]
             : "";
}

std::string Formatted(const std::string& format, CZanNamedVars* vars) {
  const CZanString source(format.c_str());
  CZanString filled;
  ZanStringFormatter::Format(&source, vars, nullptr, &filled);
  // Allows four UTF-8 bytes per unit of length plus a terminator, so length 10 reserves 41 bytes.
  // The sum is made in 64 bits and capped because GetUtf8 takes a 32-bit size.
  const int64_t bytes = std::min<int64_t>(int64_t{filled.GetLength()} * 4 + 1, INT32_MAX);
  std::string text(static_cast<size_t>(bytes), '\0');
  filled.GetUtf8(text.data(), static_cast<int32_t>(bytes));
  // Drops the unused zero bytes after the terminator.
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string ProfitText(int32_t shape, int32_t reward) {
  char id[64];
  std::snprintf(id, sizeof id, "ZNS_SPECIAL_PROFIT_%s", ShapeKind(shape));
  std::string profit;
  FormatCurrency(&profit, reward);
  CZanNamedVars vars;
  vars.AddProfitString(profit.c_str());
  const std::string text = Formatted(LocalizedText(id, "", kProfitFormatBytes), &vars);
  // Cut after filling in, so the 255-byte limit covers the inserted reward as well.
  return std::string(CutUtf8(text, CTabletPage::kSpecialTextBytes));
}

}  // namespace

bool CTabletPage::Parse(const ZanInfoRecord& record, const CTabletPageMgr& store) {
  m_sBody = record.GetString("Body", "");
  if (m_sBody.empty()) {
    return false;
  }
  m_nLevel = record.GetInt("Level", 0);
  m_nPageNumber = record.GetInt("Page", 0);
  m_bFiller = record.GetBool("Filler", false);
  // A filler may not carry a positive level or page number; any other page needs level 1 to 200
  // and page 1 to 5.
  if (m_bFiller ? (m_nLevel > 0 || m_nPageNumber > 0)
                : (m_nLevel < 1 || m_nLevel > kMaxLevel || m_nPageNumber < 1 ||
                   m_nPageNumber > kMaxPageNumber)) {
    return false;
  }
  // The null default lets ParseHeader tell that the header is absent and refuse the record.
  if (!ParseHeader(record.GetString("Header", nullptr))) {
    return false;
  }
  // Fillers have no positive level, so they skip the duplicate check and several can be accepted.
  return m_nLevel <= 0 || m_nPageNumber <= 0 || store.FindPage(m_nLevel, m_nPageNumber) == nullptr;
}

// The two hosts by name, else a header picture by its leading number.
bool CTabletPage::ParseHeader(const char* value) {
  if (value == nullptr) {
    return false;
  }
  if (ZanAsciiEqualNoCase(value, "BOSS") || ZanAsciiEqualNoCase(value, "GIRL")) {
    m_sHeaderSet = kHostsSet;
    // The name also picks the frame in the hosts set: 1 for BOSS, 2 for GIRL.
    m_nHeaderFrame = ZanAsciiEqualNoCase(value, "BOSS") ? 1 : 2;
    return true;
  }
  const int32_t frame = ZanInfoParseInt32(value, nullptr);
  if (frame < 1 || frame > kMaxHeader) {
    return false;
  }
  m_sHeaderSet = kGraphicsSet;
  m_nHeaderFrame = frame;
  return true;
}

bool CTabletPage::SetupSpecialPage(int32_t pageNumber, int32_t count, const CSpecial* special,
                                   int32_t level, int32_t reward) {
  // Tested before any write, so a null special leaves the page unchanged.
  if (special == nullptr) {
    return false;
  }
  m_nLevel = level;
  m_nPageNumber = pageNumber;
  m_bFiller = false;
  m_bSpecialOrder = true;
  CZanNamedVars vars;
  vars.AddInt32("Count", count);
  m_sBody = Formatted(special->m_sIntro, &vars);
  m_sSpecialText = ProfitText(special->m_nShape, reward);
  m_sHeaderSet = kCharactersSet;
  m_nHeaderFrame = special->m_nDestination;
  m_sShapesSet = kShapesSet;
  m_nShapesFrame = special->m_nShape;
  return true;
}

// Assigning a fresh page resets every member, the level and page number included; a caller that
// still needs them must save them first.
void CTabletPage::Clear() { *this = CTabletPage{}; }
