/*
 * Reads the manifest text and expands its records into the flat list of items that Families,
 * FamilyItems and Find search. Parse takes the value lists first, then passes each other record to
 * ExpandRecord, which steps through the combinations of the lists it refers to. AddItem fills in
 * the placeholders for one combination, checks the result and refuses a second item of the same
 * kind and name. The free functions parse the small notations inside values and derive an item's
 * archive path.
 */
#include "ContentManifest.h"

#include <cstdlib>
#include <set>

#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoRecord.h"
#include "foundation/string/ZanAsciiCase.h"

std::vector<std::string> ContentSplitBlanks(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  // The blank added at the end closes the last word, so nothing is left over after the loop. Runs
  // of blanks add no empty words, and an empty text gives an empty list.
  for (char c : text + " ") {
    if (c == ' ' || c == '\t') {
      if (!part.empty()) {
        parts.push_back(part);
      }
      part.clear();
    } else {
      part += c;
    }
  }
  return parts;
}

namespace {

constexpr const char* kListType = "list";

// The list names a text refers to, as {$NAME} or {@NAME}.
void CollectRefs(const std::string& text, std::set<std::string>& refs) {
  for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    const size_t end = text.find('}', at);
    // Without a closing brace here, no later reference can be closed either, so the scan ends.
    if (end == std::string::npos) {
      return;
    }
    // The name needs at least one character, so "{$}" is passed over as plain text. For
    // "{$COLOUR}" the braces are at 0 and 8, and the name is the 6 characters from 2.
    if (end > at + 2 && (text[at + 1] == '$' || text[at + 1] == '@')) {
      refs.insert(text.substr(at + 2, end - at - 2));
    }
  }
}

std::string Expand(std::string text,
                   const std::map<std::string, std::pair<std::string, size_t>>& binding) {
  for (const auto& [name, value] : binding) {
    const std::string key = "{$" + name + "}";
    const std::string index = "{@" + name + "}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), value.first);
      // The search goes on behind the inserted value, so a value that contains its own placeholder
      // cannot loop for ever.
      at += value.first.size();
    }
    // The binding counts positions from 0, the manifest from 1.
    const std::string number = std::to_string(value.second + 1);
    for (size_t at = text.find(index); at != std::string::npos; at = text.find(index, at)) {
      text.replace(at, index.size(), number);
      at += number.size();
    }
  }
  return text;
}

}  // namespace

// Keys are stored in lower case by ExpandRecord, so the look-up lowers its key too. A key that is
// present but empty gives the empty text, not the default.
std::string ContentItem::Param(const std::string& key, const std::string& def) const {
  const auto found = Params.find(ZanAsciiLowerCopy(key));
  return found == Params.end() ? def : found->second;
}

int32_t ContentItem::IntParam(const std::string& key, int32_t def) const {
  const std::string text = Param(key);
  // Decimal, so numbers written with leading zeros ("08") read as they look.
  return text.empty() ? def : static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Base 0 lets the prefix decide: 0x means hexadecimal, a bare leading 0 octal, anything else
// decimal.
uint32_t ContentItem::ColourParam(const std::string& key, uint32_t def) const {
  const std::string text = Param(key);
  return text.empty() ? def : static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 0));
}

bool ContentParseSize(const std::string& text, int32_t& w, int32_t& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  // Text that is no number reads as 0, so "52x" and "x26" fail the check below. w and h are
  // overwritten even then.
  w = std::atoi(text.substr(0, x).c_str());
  h = std::atoi(text.substr(x + 1).c_str());
  return w > 0 && h > 0;
}

// An empty text succeeds with no frames, which is how items without a frames key get through
// AddItem.
bool ContentParseFrames(const std::string& text, std::vector<int32_t>& frames) {
  frames.clear();
  for (const std::string& part : ContentSplitBlanks(text)) {
    char* end = nullptr;
    const long first = std::strtol(part.c_str(), &end, 10);
    long last = first;
    // For "0-12" the first number stops at the dash and the second is read behind it; a single
    // "15" is a range of one. A leading minus is taken as a sign and refused as negative.
    if (*end == '-') {
      last = std::strtol(end + 1, &end, 10);
    }
    if (*end != '\0' || first < 0 || last < first || last > 99998) {
      return false;
    }
    for (long f = first; f <= last; ++f) {
      frames.push_back(static_cast<int32_t>(f));
    }
  }
  // The set sorts the numbers and drops repeats, so "4 3-5" gives 3, 4, 5.
  std::set<int32_t> unique(frames.begin(), frames.end());
  frames.assign(unique.begin(), unique.end());
  return true;
}

// Inserts the media folder between an item's root and the rest of its name: a set GAME_PIECES_BLUE
// without a state becomes GAME/IMAGES/PIECES/BLUE.
std::string ContentArchivePath(const ContentItem& item) {
  std::string path = item.sName;
  for (char& c : path) {
    if (c == '_') {
      c = '/';
    }
  }
  const size_t slash = path.find('/');
  if (slash == std::string::npos) {
    return path;
  }
  // A state's media sit below its own folder, which may itself be nested (DIALOGS_HELP).
  const std::string state = item.Param("state");
  // Only the length of the state is used, so the name has to start with it. With state
  // DIALOGS_HELP, DIALOGS_HELP_TITLE splits after 12 characters into DIALOGS/HELP and /TITLE.
  const size_t split = state.empty() || path.size() <= state.size() ? slash : state.size();
  const std::string root = path.substr(0, split);
  const std::string rest = path.substr(split);
  const bool plainRoot = root == "SHIPS" || root == "MUSIC" || root == "AMBIENTS" ||
                         root == "WIDESCREEN" || root == "DEDER" || root == "SPECIALS" ||
                         root == "PAGES" || root == "INFO";
  if (plainRoot || item.sKind == "picture" || item.sKind == "grid" || item.sKind == "data" ||
      item.sKind == "folder") {
    return path;
  }
  if (item.sKind == "sound") {
    return root + "/SOUNDS" + rest;
  }
  if (item.sKind == "ani") {
    return root + "/ANIS" + rest;
  }
  return root + "/IMAGES" + rest;
}

bool ContentManifest::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!ZanReadWholeFile(path.c_str(), text)) {
    *error = "cannot read " + path;
    return false;
  }
  return Parse(text, error);
}

bool ContentManifest::Parse(const std::string& text, std::string* error) {
  CZanInfo info;
  if (!info.ParseText(text.data(), static_cast<int32_t>(text.size()), nullptr)) {
    *error = "the manifest does not parse";
    return false;
  }
  // Old contents go only once the text has parsed. A failure further down leaves the items added
  // so far.
  m_Lists.clear();
  m_Items.clear();
  // The lists are read before any item, so a record may use a list that stands below it in the
  // file.
  if (const ZanInfoType* lists = info.FindType(kListType)) {
    for (const ZanInfoRecord* record : lists->GetRecords()) {
      m_Lists[record->GetString("name", "")] = ContentSplitBlanks(record->GetString("values", ""));
    }
  }
  // Shared by the whole run, so duplicates are found across records and not just within one.
  Seen seen;
  for (const auto& type : info.GetTypes()) {
    if (ZanAsciiEqualNoCase(type->GetName(), kListType)) {
      continue;
    }
    for (const ZanInfoRecord* record : type->GetRecords()) {
      if (!ExpandRecord(ZanAsciiLowerCopy(type->GetName()), *record, seen, error)) {
        return false;
      }
    }
  }
  return true;
}

bool ContentManifest::ExpandRecord(const std::string& kind, const ZanInfoRecord& record,
                                   Seen& seen, std::string* error) {
  // Keys that differ only in case are one key here, and the last value wins.
  std::map<std::string, std::string> raw;
  std::set<std::string> refs;
  for (const ZanInfoParam& param : record.GetParams()) {
    raw[ZanAsciiLowerCopy(std::string(param.GetKey()))] = param.GetValue();
    CollectRefs(param.GetValue(), refs);
  }
  // The set hands the names over in sorted order, so the alphabet, not the place in the record,
  // decides which list varies slowest.
  const std::vector<std::string> names(refs.begin(), refs.end());
  for (const std::string& name : names) {
    // Empty lists are refused as well, because the loop below reads the first value of each list
    // unchecked.
    if (m_Lists.find(name) == m_Lists.end() || m_Lists[name].empty()) {
      *error = "the list " + name + " of " + raw["name"] + " is not defined";
      return false;
    }
  }
  // Every combination of the lists used, the first list varying slowest.
  std::vector<size_t> at(names.size(), 0);
  // A record without references still passes once, with an empty binding, and gives one item.
  for (bool more = true; more;) {
    Binding binding;
    for (size_t i = 0; i < names.size(); ++i) {
      binding[names[i]] = {m_Lists[names[i]][at[i]], at[i]};
    }
    if (!AddItem(kind, raw, binding, seen, error)) {
      return false;
    }
    more = false;
    // Counts like an odometer from the last list. With sizes 2 and 3 the positions run 00, 01, 02,
    // 10, 11, 12; then each wheel wraps to 0 and more stays false.
    for (size_t i = names.size(); i-- > 0;) {
      if (++at[i] < m_Lists[names[i]].size()) {
        more = true;
        break;
      }
      at[i] = 0;
    }
  }
  return true;
}

bool ContentManifest::AddItem(const std::string& kind,
                              const std::map<std::string, std::string>& raw, const Binding& binding,
                              Seen& seen, std::string* error) {
  ContentItem item;
  item.sKind = kind;
  for (const auto& [key, value] : raw) {
    item.Params[key] = Expand(value, binding);
  }
  item.sName = item.Param("name");
  item.sFamily = item.Param("family");
  item.sRecipe = item.Param("recipe");
  item.bOptional = ZanAsciiEqualNoCase(item.Param("optional"), "true");
  const std::string size = item.Param("size");
  if (item.sName.empty() || item.sFamily.empty() ||
      !ContentParseFrames(item.Param("frames"), item.Frames) ||
      (!size.empty() && !ContentParseSize(size, item.nWidth, item.nHeight))) {
    *error = "the item " + item.sKind + " " + item.sName + " is incomplete";
    return false;
  }
  // Names are compared without regard to case, as in Find, so a look-up has at most one match. The
  // kind is part of the key: a set and a sound may share a name.
  if (!seen.insert({item.sKind, ZanAsciiUpperCopy(item.sName)}).second) {
    *error = "the item " + item.sKind + " " + item.sName + " is listed twice";
    return false;
  }
  m_Items.push_back(std::move(item));
  return true;
}

std::vector<std::string> ContentManifest::Families() const {
  std::vector<std::string> families;
  std::set<std::string> seen;
  for (const ContentItem& item : m_Items) {
    if (seen.insert(item.sFamily).second) {
      families.push_back(item.sFamily);
    }
  }
  return families;
}

// The pointers lead into m_Items and become invalid when the manifest is loaded or parsed again.
std::vector<const ContentItem*> ContentManifest::FamilyItems(const std::string& family) const {
  std::vector<const ContentItem*> items;
  for (const ContentItem& item : m_Items) {
    if (item.sFamily == family) {
      items.push_back(&item);
    }
  }
  return items;
}

const ContentItem* ContentManifest::Find(const std::string& kind, const std::string& name) const {
  for (const ContentItem& item : m_Items) {
    if (item.sKind == kind && ZanAsciiEqualNoCase(item.sName, name)) {
      return &item;
    }
  }
  return nullptr;
}
