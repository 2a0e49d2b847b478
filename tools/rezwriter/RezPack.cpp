#include <cstdio>
#include <cstring>
#include <string>

#include "rezwriter/RezWriter.h"

// rezpack [-t TITLE] FOLDER... ARCHIVE: packs every file under the folders into one REZ archive.
// An item that two folders both hold is refused, so no folder silently hides another's file.
int main(int argc, char** argv) {
  std::string title;
  int next = 1;
  if (argc > 2 && std::strcmp(argv[1], "-t") == 0) {
    title = argv[2];
    next = 3;
  }
  if (argc - next < 2) {
    std::fprintf(stderr, "usage: rezpack [-t TITLE] FOLDER... ARCHIVE\n");
    return 2;
  }
  RezWriter writer;
  writer.SetTitle(title);
  std::string error;
  for (int i = next; i < argc - 1; ++i) {
    if (!writer.AddFolder(argv[i], &error)) {
      std::fprintf(stderr, "rezpack: %s\n", error.c_str());
      return 1;
    }
  }
  if (!writer.WriteFile(argv[argc - 1], &error)) {
    std::fprintf(stderr, "rezpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
