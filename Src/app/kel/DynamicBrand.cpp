/*
 * Orders brands by unsigned serial; null or an object of another class yields kZanCompareInvalid
 * instead of an order.
 */
#include "app/kel/DynamicBrand.h"

ZAN_DEFINE_CLASS_NAME(CDynamicBrand, "CDynamicBrand")

int32_t CDynamicBrand::Compare(CZanObject* other) {
  const auto* brand = dynamic_cast<const CDynamicBrand*>(other);
  if (brand == nullptr) {
    return kZanCompareInvalid;
  }
  if (m_nSerial == brand->m_nSerial) {
    return 0;
  }
  return m_nSerial < brand->m_nSerial ? -1 : 1;
}
