#include "SeedFile.h"

#include <cstdio>

bool WriteSeedFile(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f != nullptr && std::fclose(f) != 0) {
    ok = false;
  }
  if (!ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  return ok;
}
