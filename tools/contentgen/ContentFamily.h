#pragma once

#include <string>

#include "ContentContext.h"
#include "ContentManifest.h"

// The family of items that are packed as they are from content/main; nothing is generated.
inline constexpr const char* kContentCheckedInFamily = "main";
// The family of items the game looks for and is meant not to find; nothing ships them.
inline constexpr const char* kContentAbsentFamily = "absent";

// The files of one item by its recipe, added to files; false with a message for an unknown
// recipe or a source that does not load.
bool ContentMakeItem(const ContentItem& item, ContentContext& context, ContentFiles& files,
                     std::string* error);
// Every item of the family.
bool ContentMakeFamily(const ContentManifest& manifest, const std::string& family,
                       ContentContext& context, ContentFiles& files, std::string* error);
// Writes the files below folder (parent folders made as needed); replace empties it first.
bool ContentWriteFiles(const std::string& folder, const ContentFiles& files, std::string* error,
                       bool replace = true);
