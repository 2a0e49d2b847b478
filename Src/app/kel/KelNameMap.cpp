/*
 * Collects name-map values by key prefix and packs item extensions into type codes.
 */
#include "app/kel/KelNameMap.h"

#include <string>

#include "app/kel/ImageMgr.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/string/ZanString.h"

std::vector<CZanObject*> KelValuesByPrefix(CZanCollectionMapHash& map, const char* prefix) {
  // "WALK" becomes "WALK_"; a null or empty prefix becomes "_" alone.
  const std::string p = std::string(prefix != nullptr ? prefix : "") + "_";
  std::vector<CZanObject*> matching;
  CZanIteratorMapHash it(&map);
  while (it.HasNext()) {
    const auto* key = static_cast<const CZanString*>(it.Next());
    if (CImageMgr::KeyMatchesPrefix(*key, p)) {
      // The pointers are gathered first and the map stays as it was, so a caller can change the
      // map while working through the result.
      matching.push_back(it.GetValue());
    }
  }
  return matching;
}

uint32_t KelItemType(const char* ext) {
  uint32_t code = 0;
  ZanRezPackType(ext, std::char_traits<char>::length(ext), &code);
  return code;
}
