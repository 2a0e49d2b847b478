#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/talker/Talker.h"

// The store of talk scripts the talker would speak from. Nothing fills it in this game; its
// tables are held only as they are added.
class CTalkMgr {
public:
  struct Talk {
    std::string sName;
    std::vector<TalkLine> lines;
    // Seven settings; the last is 1 after a reset.
    int32_t aSettings[7] = {0, 0, 0, 0, 0, 0, 1};
  };
  struct Table {
    std::string sName;
    std::vector<Talk> talks;
  };

  // No tables.
  void Reset() { m_Tables.clear(); }
  // Every loaded table's talks cleared, then Reset.
  void Clear();
  size_t GetTableCount() const { return m_Tables.size(); }

private:
  std::vector<Table> m_Tables;
};

extern CTalkMgr g_TalkMgr;
