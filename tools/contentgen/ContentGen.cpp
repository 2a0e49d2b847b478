#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContentFamily.h"
#include "ContentIcon.h"
#include "ContentSheet.h"

// contentgen --manifest FILE --main DIR --src DIR --family NAME --out DIR [--stamp FILE]
//            [--sheet FILE]
// writes the items of one family of the content manifest into DIR (emptied first), then
// touches the stamp the build waits for; --sheet also writes a contact sheet of its pictures.
// contentgen --icons DIR --name NAME
// writes the desktop icon NAME in every size into DIR in the layout of an icon theme.
int main(int argc, char** argv) {
  std::string manifestPath, family, out, stamp, sheet, icons, iconName;
  ContentContext context;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--manifest") manifestPath = value;
    else if (key == "--main") context.sMainDir = value;
    else if (key == "--src") context.sSrcDir = value;
    else if (key == "--family") family = value;
    else if (key == "--out") out = value;
    else if (key == "--stamp") stamp = value;
    else if (key == "--sheet") sheet = value;
    else if (key == "--icons") icons = value;
    else if (key == "--name") iconName = value;
  }
  std::string error;
  if (!icons.empty() && !iconName.empty()) {
    if (!ContentWriteFiles(icons, ContentIconFiles(iconName), &error)) {
      std::fprintf(stderr, "contentgen: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (manifestPath.empty() || context.sMainDir.empty() || context.sSrcDir.empty() ||
      family.empty() || out.empty()) {
    std::fprintf(stderr, "usage: contentgen --manifest FILE --main DIR --src DIR --family NAME "
                         "--out DIR [--stamp FILE] [--sheet FILE]\n"
                         "       contentgen --icons DIR --name NAME\n");
    return 2;
  }
  ContentManifest manifest;
  ContentFiles files;
  if (!manifest.Load(manifestPath, &error) ||
      !context.Text.Init(context.sMainDir + "/info/game.znf", &error) ||
      !ContentMakeFamily(manifest, family, context, files, &error) ||
      !ContentWriteFiles(out, files, &error)) {
    std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    return 1;
  }
  if (!sheet.empty() && !ContentWriteFiles(std::filesystem::path(sheet).parent_path().string(),
                                            {{std::filesystem::path(sheet).filename().string(),
                                              ContentContactSheet(files, context)}},
                                            &error, false)) {
    std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    return 1;
  }
  if (!stamp.empty()) {
    std::ofstream(stamp) << files.size() << " items\n";
  }
  return 0;
}
