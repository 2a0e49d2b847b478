#pragma once

#include <cstdint>
#include <string>

class CSpecial;
class CTabletPageMgr;
class ZanInfoRecord;

// One page of the tablet between levels: an authored page of a level, a filler shown when a
// level has nothing else, a generated award page or a special-order page.
class CTabletPage {
public:
  static constexpr const char* kHostsSet = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_HEADER_HOSTS";
  static constexpr const char* kGraphicsSet = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_HEADER_GRAPHICS";
  static constexpr const char* kCharactersSet = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_HEADER_CHARACTERS";
  static constexpr const char* kShapesSet = "GAME_LAYOUT_ITEMS_TWEEN_TABLET_SHAPES";
  static constexpr int32_t kMaxLevel = 200;
  static constexpr int32_t kMaxPageNumber = 5;
  static constexpr int32_t kMaxHeader = 999;
  // The profit line's limit, without its terminator.
  static constexpr size_t kSpecialTextBytes = 255;

  // The record's page: a body, a level and page number in range (none for a filler), a header,
  // and no page of the same level and number in the store yet. False, keeping what it read,
  // at the first rule broken.
  bool Parse(const ZanInfoRecord& record, const CTabletPageMgr& store);
  // A special-order page for the level: the order's intro with its piece count, the profit line
  // with the reward, the customer's header and the order's shape. False for a null special.
  bool SetupSpecialPage(int32_t pageNumber, int32_t count, const CSpecial* special, int32_t level,
                        int32_t reward);
  void Clear();
  bool IsAward() const { return m_bAward || m_bDestinationAward; }

  int32_t m_nShownSerial = 0;
  int32_t m_nLevel = 0;
  int32_t m_nPageNumber = 0;
  bool m_bFiller = false;
  bool m_bSpecialOrder = false;
  bool m_bAward = false;
  bool m_bDestinationAward = false;
  std::string m_sBody;
  std::string m_sSpecialText;
  std::string m_sHeaderSet;
  int32_t m_nHeaderFrame = 0;
  std::string m_sShapesSet;
  int32_t m_nShapesFrame = 0;

private:
  bool ParseHeader(const char* value);
};
