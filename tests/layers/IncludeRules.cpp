/*
 * Checks the #include lines of a source tree against tables of which folder may build on which,
 * and against lists of headers kept for one folder. CheckIncludes drives it: it first expands each
 * rule's direct uses into everything reachable, then reads each source file line by line and asks
 * HeaderFault and, for quoted includes, RuleFault for a reason to refuse. An empty optional means
 * no objection throughout. ParseLayerUses and UsesNotBelow serve the tables themselves, turning
 * the build's text into units and testing their order.
 */
#include "layers/IncludeRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;

struct Include {
  int line = 0;
  // True for the <...> form, which the folder tables leave alone.
  bool system = false;
  std::string path;
};

// Empty parts are dropped, so "a,,b" gives two parts and an empty text gives none.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    // The clamp turns npos into the text's end, so the step past it ends the loop; npos + 1 would
    // wrap to 0 and start over.
    const size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) {
      parts.emplace_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
    ++at;
  }
  return at;
}

// The header a line "#include <x>" or "#include "x"" names, blanks allowed around the '#'.
std::optional<Include> IncludeOn(std::string_view text, int line) {
  constexpr std::string_view kKeyword = "include";
  size_t at = SkipBlanks(text, 0);
  if (at >= text.size() || text[at] != '#') {
    return std::nullopt;
  }
  at = SkipBlanks(text, at + 1);
  if (text.substr(at, kKeyword.size()) != kKeyword) {
    return std::nullopt;
  }
  at = SkipBlanks(text, at + kKeyword.size());
  // Requiring an opening bracket or quote also turns away longer words such as include_next and
  // includes that name a macro.
  if (at >= text.size() || (text[at] != '<' && text[at] != '"')) {
    return std::nullopt;
  }
  const bool system = text[at] == '<';
  const size_t end = text.find(system ? '>' : '"', at + 1);
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  return Include{line, system, std::string(text.substr(at + 1, end - at - 1))};
}

// A file that cannot be opened gives an empty list, not an error.
std::vector<Include> IncludesOf(const fs::path& file) {
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (std::optional<Include> include = IncludeOn(text, line)) {
      includes.push_back(std::move(*include));
    }
  }
  return includes;
}

// The folder right under root that a path below Src/ lies in, when it lies under root at all.
std::optional<std::string> UnitOf(const std::string& root, const std::string& path) {
  if (path.compare(0, root.size(), root) != 0) {
    return std::nullopt;
  }
  // With root "shell/", "shell/game/Mgr.cpp" has its next slash at 10 and gives "game"; a file
  // lying directly in root has no further slash and belongs to no unit.
  const size_t slash = path.find('/', root.size());
  if (slash == std::string::npos) {
    return std::nullopt;
  }
  return path.substr(root.size(), slash - root.size());
}

// For each unit, itself and every unit it builds on, directly or through others.
std::map<std::string, std::set<std::string>> Reachable(const IncludeRule& rule) {
  std::map<std::string, std::vector<std::string>> uses;
  for (const IncludeUnit& unit : rule.units) {
    uses[unit.name] = unit.uses;
  }
  std::map<std::string, std::set<std::string>> reach;
  for (const IncludeUnit& unit : rule.units) {
    std::set<std::string>& seen = reach[unit.name];
    std::vector<std::string> next{unit.name};
    while (!next.empty()) {
      // Copied, because pop_back destroys the element that back() refers to.
      const std::string name = next.back();
      next.pop_back();
      // A name is expanded only the first time it is seen, so units that use each other in a
      // circle still come to an end.
      if (seen.insert(name).second) {
        next.insert(next.end(), uses[name].begin(), uses[name].end());
      }
    }
  }
  return reach;
}

struct CompiledRule {
  // Points into the caller's rules, which must outlive this object.
  const IncludeRule* rule;
  std::map<std::string, std::set<std::string>> reach;
};

// Files or includes outside the rule's root are not its concern. Inside it, both folders must be
// in the table before the reach is asked, so a misspelt or new folder is reported as unlisted
// instead of slipping through.
std::optional<std::string> RuleFault(const CompiledRule& compiled, const std::string& file,
                                     const std::string& included) {
  const std::string& root = compiled.rule->root;
  const std::optional<std::string> from = UnitOf(root, file);
  const std::optional<std::string> to = UnitOf(root, included);
  if (!from || !to) {
    return std::nullopt;
  }
  const auto allowed = compiled.reach.find(*from);
  if (allowed == compiled.reach.end()) {
    return root + *from + " is in no rule's table";
  }
  if (!compiled.reach.contains(*to)) {
    return root + *to + " is in no rule's table";
  }
  if (!allowed->second.contains(*to)) {
    return root + *from + " may not include from " + root + *to;
  }
  return std::nullopt;
}

// Matches by prefix, so "SDL" covers SDL_syswm.h and "sys/" covers sys/stat.h. The first owner
// that objects gives the reason.
std::optional<std::string> HeaderFault(const std::vector<HeaderOwner>& owners,
                                       const std::string& file, const std::string& included) {
  for (const HeaderOwner& owner : owners) {
    const bool owned = file.compare(0, owner.owner.size(), owner.owner) == 0;
    for (const std::string& prefix : owner.prefixes) {
      if (!owned && included.compare(0, prefix.size(), prefix) == 0) {
        return "only " + owner.owner + " may include it";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The extension must match exactly, so .hpp or .c files are not listed. A srcDir that does not
// exist makes the iterator throw.
std::vector<std::string> SourcesUnder(const std::string& srcDir) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(srcDir)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
      files.push_back(entry.path().lexically_relative(srcDir).generic_string());
    }
  }
  // Directory iteration has no set order; sorting keeps the fault lists the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<IncludeUnit> ParseLayerUses(std::string_view text) {
  std::vector<IncludeUnit> units;
  for (const std::string& entry : Split(text, '|')) {
    const size_t equals = entry.find('=');
    // An entry without '=' is a unit with no uses. Without that check npos + 1 would be 0, and
    // "app" would be read as using itself.
    units.push_back({entry.substr(0, equals),
                     equals == std::string::npos ? std::vector<std::string>{}
                                                 : Split(entry.substr(equals + 1), ',')});
  }
  return units;
}

std::vector<std::string> UsesNotBelow(const std::vector<IncludeUnit>& units) {
  std::set<std::string> below;
  std::vector<std::string> upward;
  for (const IncludeUnit& unit : units) {
    for (const std::string& use : unit.uses) {
      if (!below.contains(use)) {
        upward.push_back(unit.name + " uses " + use);
      }
    }
    // Added only after its own uses are looked at, so a unit that names itself is reported too.
    below.insert(unit.name);
  }
  return upward;
}

std::vector<IncludeFault> CheckIncludes(const std::string& srcDir,
                                        const std::vector<IncludeRule>& rules,
                                        const std::vector<HeaderOwner>& owners) {
  std::vector<CompiledRule> compiled;
  for (const IncludeRule& rule : rules) {
    compiled.push_back({&rule, Reachable(rule)});
  }
  std::vector<IncludeFault> faults;
  for (const std::string& file : SourcesUnder(srcDir)) {
    for (const Include& include : IncludesOf(fs::path(srcDir) / file)) {
      std::optional<std::string> why = HeaderFault(owners, file, include.path);
      // System includes skip the tables, since <sys/stat.h> would otherwise be taken for a file of
      // an unlisted layer "sys". The loop stops at the first reason, so an include gives at most
      // one fault.
      for (size_t i = 0; !include.system && !why && i < compiled.size(); ++i) {
        why = RuleFault(compiled[i], file, include.path);
      }
      if (why) {
        faults.push_back({file, include.line, include.path, *why});
      }
    }
  }
  return faults;
}

std::string DescribeFaults(const std::vector<IncludeFault>& faults) {
  std::string text;
  for (const IncludeFault& fault : faults) {
    text += fault.file + ":" + std::to_string(fault.line) + ": #include " + fault.included +
            " - " + fault.why + "\n";
  }
  return text;
}
