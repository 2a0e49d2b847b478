#pragma once
// The calls that open, remove or rename files or start processes, and the standard library's
// file streams and file system, found in the sources under Src/ outside the folder that owns
// them (the platform layer). Comments, string and character
// literals are skipped; a member call (x.remove(y), p->rename(a, b)), a call qualified by a
// namespace other than std (std::ranges::remove) and a declaration (bool remove(Item item);)
// are not file calls, nor is the algorithm std::remove(first, last, value): remove counts with
// one argument and rename with two. The calls that open streams or make or rename files by
// other means (fopen64, mkstemp, renameat, ...) count wherever they are named, called or not (a
// pointer to fopen, a macro standing for it).
#include <string>
#include <vector>

// One refused use: the file (relative to Src/), its 1-based line and the name used.
struct CallFault {
  std::string file;
  int line = 0;
  std::string call;
};

// Every refused use in the .h and .cpp files under srcDir outside owner (a path below Src/
// ending in '/'), in path and line order.
std::vector<CallFault> CheckFileCalls(const std::string& srcDir, const std::string& owner);

// "file:line: name - only <owner> may use it", one per line, for a failure message.
std::string DescribeCallFaults(const std::vector<CallFault>& faults, const std::string& owner);
