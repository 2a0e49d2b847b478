/*
 * Empties the store of talk tables, the talks before the tables holding them.
 */
#include "presentation/talker/TalkMgr.h"

CTalkMgr g_TalkMgr;

void CTalkMgr::Clear() {
  for (Table& table : m_Tables) {
    table.talks.clear();
  }
  Reset();
}
