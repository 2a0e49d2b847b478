#include <cstdio>
#include <cstring>
#include <string>

#include "rezwriter/RezWriter.h"

// rezpack [-t TITLE] FOLDER ARCHIVE: packs every file under FOLDER into a REZ archive.
int main(int argc, char** argv) {
  std::string title;
  int next = 1;
  if (argc > 2 && std::strcmp(argv[1], "-t") == 0) {
    title = argv[2];
    next = 3;
  }
  if (argc - next != 2) {
    std::fprintf(stderr, "usage: rezpack [-t TITLE] FOLDER ARCHIVE\n");
    return 2;
  }
  RezWriter writer;
  writer.SetTitle(title);
  std::string error;
  if (!writer.AddFolder(argv[next], &error) || !writer.WriteFile(argv[next + 1], &error)) {
    std::fprintf(stderr, "rezpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
