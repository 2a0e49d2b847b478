/*
 * Gives the abstract image interface its class name; the rest is inline.
 */
#include "graphics/image/ZanImageBase.h"

ZAN_DEFINE_CLASS_NAME(CZanImageBase, "CZanImageBase")
