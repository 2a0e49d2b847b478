/*
 * Gives the 8-bit image base its class name; nothing else.
 */
#include "graphics/image/ZanImageGray8Base.h"

ZAN_DEFINE_CLASS_NAME(CZanImageGray8Base, "CZanImageGray8Base")
