#include "foundation/file/ZanPathCase.h"

#include <algorithm>
#include <vector>

#include "foundation/string/ZanAsciiCase.h"
#include "platform/file/FileSystem.h"

namespace {

std::vector<std::string_view> Components(std::string_view relative) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    const size_t stop = std::min(relative.find_first_of("/\\", start), relative.size());
    if (stop > start) {
      parts.push_back(relative.substr(start, stop - start));
    }
    start = stop + 1;
  }
  return parts;
}

// The name the folder holds for component: exact, else the first case-blind match by name.
std::string Resolve(const std::string& folder, std::string_view component) {
  std::string exact = folder;
  exact.push_back('/');
  exact.append(component);
  if (ZanPathEntryExists(exact)) {
    return std::string(component);
  }
  std::vector<std::string> names;
  ListFolder(folder, &names);
  std::vector<std::string> matches;
  for (std::string& name : names) {
    if (ZanAsciiEqualNoCase(name, component)) {
      matches.push_back(std::move(name));
    }
  }
  if (matches.empty()) {
    return std::string(component);
  }
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool ZanPathEntryExists(const std::string& path) {
  // A status that cannot be read counts as an entry: what may be there is never taken as free.
  return !IsPathFree(path);
}

std::string ZanResolvePathNoCase(const std::string& base, std::string_view relative) {
  std::string path = base.empty() ? std::string(".") : base;
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  for (const std::string_view component : Components(relative)) {
    const std::string name = Resolve(path, component);
    path.push_back('/');
    path.append(name);
  }
  return path;
}
