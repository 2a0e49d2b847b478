#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ZanInfoRecord;

// One item of the content manifest after its family was expanded: what the game loads (kind and
// name), which build step makes it (family) and how (recipe with its parameters).
struct ContentItem {
  // "set", "folder", "picture", "sound", "ani", "grid" or "data".
  std::string sKind;
  // The archive name, parts joined by '_' (GAME_PIECES_BLUE_DOUBLE).
  std::string sName;
  std::string sFamily;
  std::string sRecipe;
  // Frame numbers of a set or folder, ascending.
  std::vector<int32_t> Frames;
  // Width and height every frame must have; 0 when the recipe decides.
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  bool bOptional = false;
  // Every other key of the record, expanded.
  std::map<std::string, std::string> Params;

  std::string Param(const std::string& key, const std::string& def = "") const;
  int32_t IntParam(const std::string& key, int32_t def) const;
  // A colour written 0xRRGGBB (or decimal); the default without one.
  uint32_t ColourParam(const std::string& key, uint32_t def) const;
};

// The manifest: [list] records name value lists, every other record type is a kind of item
// whose texts may use {$LIST} (the value) and {@LIST} (its position, from 1). An item is
// written once per combination of the lists it uses.
class ContentManifest {
public:
  // False with a message for a file that cannot be read or an item that does not expand.
  bool Load(const std::string& path, std::string* error);
  bool Parse(const std::string& text, std::string* error);

  const std::vector<ContentItem>& Items() const { return m_Items; }
  // Family names in first-use order.
  std::vector<std::string> Families() const;
  std::vector<const ContentItem*> FamilyItems(const std::string& family) const;
  const ContentItem* Find(const std::string& kind, const std::string& name) const;

private:
  using Binding = std::map<std::string, std::pair<std::string, size_t>>;
  using Seen = std::set<std::pair<std::string, std::string>>;

  // The items of one record, one per combination of the lists it uses.
  bool ExpandRecord(const std::string& kind, const ZanInfoRecord& record, Seen& seen,
                    std::string* error);
  bool AddItem(const std::string& kind, const std::map<std::string, std::string>& raw,
               const Binding& binding, Seen& seen, std::string* error);

  std::map<std::string, std::vector<std::string>> m_Lists;
  std::vector<ContentItem> m_Items;
};

// The words of a text between spaces and tabs.
std::vector<std::string> ContentSplitBlanks(const std::string& text);
// "52x26" -> 52, 26; false unless both are positive.
bool ContentParseSize(const std::string& text, int32_t& w, int32_t& h);
// "0-12 15" -> 0..12, 15; false for anything else.
bool ContentParseFrames(const std::string& text, std::vector<int32_t>& frames);
// The folder path of an item in the archive, parts joined by '/': sets and sounds of a root
// folder live below its IMAGES and SOUNDS folders, animations below ANIS, the rest as named.
std::string ContentArchivePath(const ContentItem& item);
