/*
 * Defines the class names of the two abstract iterator bases.
 */
#include "foundation/collection/ZanIterator.h"

ZAN_DEFINE_CLASS_NAME(CZanIterator, "CZanIterator")
ZAN_DEFINE_CLASS_NAME(CZanIteratorBag, "CZanIteratorBag")
