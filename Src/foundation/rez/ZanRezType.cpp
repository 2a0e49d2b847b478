/*
 * Destroys a type node by handing each remaining item back through its owning directory.
 */
#include "foundation/rez/ZanRezType.h"

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"

CZanRezType::~CZanRezType() {
  m_Items.DropIndex();
  while (CZanRezItem* item = m_Items.GetFirst()) {
    m_pDir->DropItem(item, this);
  }
}
