/*
 * Gives the number-format descriptions their class names and their fixed object behaviour;
 * ToString and Compare ignore their arguments, so out stays untouched even when clearFirst is set.
 */
#include "foundation/string/ZanStringNumberFormatInfo.h"

ZAN_DEFINE_CLASS_NAME(CZanStringNumberFormatInfo, "CZanStringNumberFormatInfo")
ZAN_DEFINE_CLASS_NAME(CZanStringNumberFormatInfoNormal, "CZanStringNumberFormatInfoNormal")
ZAN_DEFINE_CLASS_NAME(CZanStringNumberFormatInfoCurrency, "CZanStringNumberFormatInfoCurrency")
ZAN_DEFINE_CLASS_NAME(CZanStringNumberFormatInfoHex, "CZanStringNumberFormatInfoHex")

CZanString* CZanStringNumberFormatInfo::ToString(CZanString* out, bool clearFirst) {
  return nullptr;
}

uint32_t CZanStringNumberFormatInfo::GetHash() { return 0; }

int32_t CZanStringNumberFormatInfo::Compare(CZanObject* other) { return 0; }
