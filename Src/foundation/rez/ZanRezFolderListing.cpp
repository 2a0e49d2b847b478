/*
 * Lists a folder through the platform layer, then sorts the caller's vector in place.
 */
#include "foundation/rez/ZanRezFolderListing.h"

#include <algorithm>

#include "platform/file/FileSystem.h"

bool ZanRezListFolder(const std::string& folder, std::vector<std::string>* names) {
  if (!ListFolder(folder, names)) {
    return false;
  }
  std::sort(names->begin(), names->end());
  return true;
}
