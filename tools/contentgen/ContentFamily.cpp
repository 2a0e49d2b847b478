/*
 * Turns manifest items into files held in memory, then writes such a set to disk.
 * ContentMakeFamily hands its items one by one to ContentMakeItem, which picks a maker by kind;
 * the maker follows the recipe and adds bytes to the shared map under the archive path. The first
 * failure stops the run with a message in error, which must not be null, and entries added before
 * it stay in the map.
 */
#include "ContentFamily.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ContentArt.h"
#include "ContentShips.h"
#include "ContentSound.h"
#include "contentwriters/AniWriter.h"

namespace {

// Frame items are named by their number, which is all the image sets read from a name.
std::string FrameName(const std::string& stem, int32_t frame) {
  // Two digits at least: stem F gives F07 for 7 and F123 for 123. The buffer holds 31 characters,
  // so the stem must leave room for the number.
  char name[32];
  std::snprintf(name, sizeof(name), "%s%02d", stem.c_str(), frame);
  return name;
}

// Art recipes are searched first and so win over a ship recipe of the same name.
ContentArtRecipe ArtRecipe(const std::string& name) {
  ContentArtRecipe recipe = ContentFindArtRecipe(name);
  return recipe != nullptr ? recipe : ContentFindShipRecipe(name);
}

bool MakeImages(const ContentItem& item, ContentContext& context, ContentFiles& files,
                std::string* error) {
  const ContentArtRecipe recipe = ArtRecipe(item.sRecipe);
  if (recipe == nullptr) {
    *error = item.sName + ": no image recipe " + item.sRecipe;
    return false;
  }
  const std::string path = ContentArchivePath(item);
  // A picture is one file made from frame 0, whatever its frame list says; the other image kinds
  // become a folder with a file per frame.
  if (item.sKind == "picture") {
    files[path + ".png"] = recipe(item, 0, context).Png();
    return true;
  }
  const std::string stem = item.Param("item", "F");
  // An empty frame list adds nothing and still succeeds, and a repeated number overwrites its
  // earlier file.
  for (int32_t frame : item.Frames) {
    files[path + "/" + FrameName(stem, frame) + ".png"] = recipe(item, frame, context).Png();
  }
  return true;
}

bool MakeSound(const ContentItem& item, ContentFiles& files, std::string* error) {
  ContentSamples sound;
  if (item.sRecipe == "effect") {
    sound = ContentSynthEffect(item);
  } else if (item.sRecipe == "music") {
    sound = ContentSynthMusic(item);
  } else if (item.sRecipe == "ambient") {
    sound = ContentSynthAmbient(item);
  } else {
    *error = item.sName + ": no sound recipe " + item.sRecipe;
    return false;
  }
  // The manifest gives quality in tenths, so the default 3 becomes 0.3.
  const float quality = static_cast<float>(item.IntParam("quality", 3)) / 10.0f;
  files[ContentArchivePath(item) + ".ogg"] = ContentEncodeSound(sound, quality);
  return true;
}

bool MakeGrid(const ContentItem& item, ContentContext& context, ContentFiles& files,
              std::string* error) {
  ContentShipSource ship;
  // The ship is loaded before the recipe is looked at, so a ship that fails to load is reported
  // ahead of an unknown recipe.
  if (!ContentLoadShip(context, item.Param("ship"), ship, error)) {
    return false;
  }
  const std::string path = ContentArchivePath(item);
  if (item.sRecipe == "cargo") {
    files[path + ".qcd"] = ContentCargoLayoutFile(ship);
    return true;
  }
  std::vector<uint8_t> file;
  // The layout is built only when the recipe name matches; a wrong name and a failed build share
  // the branch below. It tells them apart by whether error is empty, so callers must pass error in
  // empty.
  if (item.sRecipe != "blockerlayout" ||
      !ContentBlockerLayoutFile(context, ship, static_cast<size_t>(item.IntParam("layout", 0)),
                                file, error)) {
    *error = item.sName + ": " + (error->empty() ? "no grid recipe " + item.sRecipe : *error);
    return false;
  }
  files[path + ".qbd"] = std::move(file);
  return true;
}

// One command that shows the next frame and waits, looping for ever.
std::vector<uint8_t> CycleAni(const ContentItem& item) {
  // The wait is stored in 16 bits, so "ms" must not exceed 32767.
  ZanAni::Item ani;
  ani.name = item.sName;
  ani.cmds = {
      ZanAni::Cmd{.frameOp = 1, .flow = 0, .wait = static_cast<int16_t>(item.IntParam("ms", 100))}};
  return ZanAni::MakeAni(ani);
}

}  // namespace

bool ContentMakeItem(const ContentItem& item, ContentContext& context, ContentFiles& files,
                     std::string* error) {
  if (item.sKind == "set" || item.sKind == "folder" || item.sKind == "picture") {
    return MakeImages(item, context, files, error);
  }
  if (item.sKind == "sound") {
    return MakeSound(item, files, error);
  }
  if (item.sKind == "grid") {
    return MakeGrid(item, context, files, error);
  }
  // Unlike the other kinds, "ani" has its recipe checked here, so any recipe but "cycle" falls
  // through to the closing message.
  if (item.sKind == "ani" && item.sRecipe == "cycle") {
    files[ContentArchivePath(item) + ".ani"] = CycleAni(item);
    return true;
  }
  *error = item.sName + ": nothing makes a " + item.sKind + " by " + item.sRecipe;
  return false;
}

bool ContentMakeFamily(const ContentManifest& manifest, const std::string& family,
                       ContentContext& context, ContentFiles& files, std::string* error) {
  const auto items = manifest.FamilyItems(family);
  // An empty family counts as an error, so a misspelt name does not pass as a success.
  if (items.empty()) {
    *error = "the manifest has no family " + family;
    return false;
  }
  for (const ContentItem* item : items) {
    if (!ContentMakeItem(*item, context, files, error)) {
      return false;
    }
  }
  return true;
}

bool ContentWriteFiles(const std::string& folder, const ContentFiles& files, std::string* error,
                       bool replace) {
  std::error_code ec;
  // Everything already in the folder goes, so a second set written to the same folder needs
  // replace to be false.
  if (replace) {
    std::filesystem::remove_all(folder, ec);
  }
  for (const auto& [path, bytes] : files) {
    // Paths must be relative, as an absolute one would take the place of folder.
    const std::filesystem::path target = std::filesystem::path(folder) / path;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Also catches a parent folder that could not be made, since the open then fails. Files
    // written before the failure remain.
    if (!out) {
      *error = "cannot write " + target.string();
      return false;
    }
  }
  return true;
}
