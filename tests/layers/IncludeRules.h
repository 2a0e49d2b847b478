#pragma once
// The include rules of the tree under Src/, read from the sources themselves: which folders may
// include from which, and which system headers only the platform layer may see.
#include <string>
#include <string_view>
#include <vector>

// One folder under a rule's root and the folders beside it that it builds on.
struct IncludeUnit {
  std::string name;
  std::vector<std::string> uses;
};

// A set of sibling folders: those right under root (a path below Src/ ending in '/', or empty
// for the layers themselves). A file in one of them may include from its own folder and from
// the folders it uses, directly or through others; includes leaving root are another rule's.
// A component order inside one layer is one more rule whose root is that layer's folder.
struct IncludeRule {
  std::string root;
  std::vector<IncludeUnit> units;
};

// System headers ("<...>") whose names start with one of the prefixes may be included only by
// files under the owner folder (a path below Src/ ending in '/').
struct HeaderOwner {
  std::string owner;
  std::vector<std::string> prefixes;
};

// One include that breaks a rule: the file (relative to Src/), its 1-based line, what it
// includes and why that is refused.
struct IncludeFault {
  std::string file;
  int line = 0;
  std::string included;
  std::string why;
};

// The .h and .cpp files under srcDir, relative to it with '/' separators, in path order.
std::vector<std::string> SourcesUnder(const std::string& srcDir);

// The layers as the build links them: "name=use,use|name=...|...".
std::vector<IncludeUnit> ParseLayerUses(std::string_view text);

// "name uses other" for each use of a layer not listed before it: the units run bottom-up, so
// any such use is an upward arrow (or a name no unit has).
std::vector<std::string> UsesNotBelow(const std::vector<IncludeUnit>& units);

// Every fault in the .h and .cpp files under srcDir, in path and line order.
std::vector<IncludeFault> CheckIncludes(const std::string& srcDir,
                                        const std::vector<IncludeRule>& rules,
                                        const std::vector<HeaderOwner>& owners);

// "file:line: #include <what> - why", one per line, for a failure message.
std::string DescribeFaults(const std::vector<IncludeFault>& faults);
