#pragma once

class CZanInfo;

// Reads the ZNF item at path of the open archive (text or XML form) into info, emptied first
// and given its text definitions, and frees the item's cached bytes. False, with a log line
// that starts with owner, when the archive is not open, the item is missing or unreadable, or
// it does not parse.
bool ZanLoadInfoRezItem(CZanInfo* info, const char* path, const char* owner);
