#include <cstdio>

// The program's entry. The game's start-up sequence is built layer by layer; until the shell
// exists this entry only reports what the build holds.
int main() {
  std::puts("Quorvane Dastrel: the engine layers are built; the game itself is not built yet.");
  return 0;
}
