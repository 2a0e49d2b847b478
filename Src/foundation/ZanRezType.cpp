/*
 * On destruction, hands the first item to DropItem until GetFirst returns null.
 */
#include "foundation/ZanRezType.h"

#include "foundation/ZanRezDir.h"
#include "foundation/ZanRezItem.h"

CZanRezType::~CZanRezType() {
  while (CZanRezItem* item = m_Items.GetFirst()) {
    m_pDir->DropItem(item, this);
  }
}
