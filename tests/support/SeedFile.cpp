/*
 * Writes fuzz seeds as files, byte for byte, and gives seed programs a ready main body.
 */
#include "SeedFile.h"

#include <cstdio>

bool WriteSeedFile(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so a failed close counts as a failed
  // write.
  if (f != nullptr && std::fclose(f) != 0) {
    ok = false;
  }
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  return ok;
}

int WriteSeedTexts(int argc, char** argv,
                   const std::vector<std::pair<std::string, std::string>>& texts) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  for (const auto& [name, text] : texts) {
    if (!WriteSeedFile(argv[1], name.c_str(), {text.begin(), text.end()})) {
      // The first failure ends the run; files already written stay.
      return 1;
    }
  }
  return 0;
}
