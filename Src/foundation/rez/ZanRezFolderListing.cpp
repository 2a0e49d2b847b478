#include "foundation/rez/ZanRezFolderListing.h"

#include <dirent.h>

#include <algorithm>

bool ZanRezListFolder(const std::string& folder, std::vector<std::string>* names) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names->push_back(name);
    }
  }
  closedir(dir);
  std::sort(names->begin(), names->end());
  return true;
}
