/*
 * Gives the 32-bit image base its class name; nothing else.
 */
#include "graphics/image/ZanImageRGBA32Base.h"

ZAN_DEFINE_CLASS_NAME(CZanImageRGBA32Base, "CZanImageRGBA32Base")
