/*
 * Replaces alias numbers in a parsed XML document by the texts they refer to, working on the tree
 * in place. Resolve walks the records and their direct children twice: the first pass copies texts
 * through ApplyAlias and FindMaster, the second removes the master numbers. The passes can't be
 * merged, because each lookup searches the whole document for _aliasmaster.
 */
#include "foundation/info/ZanInfoXmlAliases.h"

#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/info/ZanInfoRecord.h"

namespace {

// The blocks of the document: each metafile of a meta root, or a normal root itself.
std::vector<TiXmlElement*> Blocks(TiXmlDocument& doc) {
  std::vector<TiXmlElement*> blocks;
  TiXmlElement* root = doc.RootElement();
  if (root == nullptr) {
    return blocks;
  }
  // A root with another tag yields no blocks, so the walks over the document then do nothing.
  if (std::strcmp(root->Value(), "zaninfometa") == 0) {
    for (TiXmlElement* block = root->FirstChildElement("metafile"); block != nullptr;
         block = block->NextSiblingElement("metafile")) {
      blocks.push_back(block);
    }
  } else if (std::strcmp(root->Value(), "zaninfo") == 0) {
    blocks.push_back(root);
  }
  return blocks;
}

// Calls visit on every record element and every child element of a record; with childrenFirst,
// a record's children come before the record itself.
template <typename Visit>
void ForEachRecordElement(TiXmlDocument& doc, bool childrenFirst, Visit visit) {
  for (TiXmlElement* block : Blocks(doc)) {
    for (TiXmlElement* record = block->FirstChildElement(); record != nullptr;
         record = record->NextSiblingElement()) {
      // A true result from visit ends the whole walk, not just this record.
      if (!childrenFirst && visit(*record)) {
        return;
      }
      for (TiXmlElement* child = record->FirstChildElement(); child != nullptr;
           child = child->NextSiblingElement()) {
        if (visit(*child)) {
          return;
        }
      }
      if (childrenFirst && visit(*record)) {
        return;
      }
    }
  }
}

int AttributeNumber(const TiXmlElement& element, const char* name, bool* present) {
  const char* value = element.Attribute(name);
  *present = value != nullptr;
  return value != nullptr ? ZanInfoParseInt32(value, nullptr) : 0;
}

}  // namespace

const TiXmlElement* CZanInfoXmlAliases::FindMaster(TiXmlDocument& doc, int master) {
  const TiXmlElement* found = nullptr;
  ForEachRecordElement(doc, false, [&](TiXmlElement& element) {
    bool present = false;
    const int number = AttributeNumber(element, "_aliasmaster", &present);
    const char* text = element.GetText();
    // A master without text is passed over: if two elements carry number 7 and the first is empty,
    // the second one serves.
    if (present && number == master && text != nullptr && *text != '\0') {
      found = &element;
    }
    return found != nullptr;
  });
  return found;
}

void CZanInfoXmlAliases::ApplyAlias(TiXmlDocument& doc, TiXmlElement& element) {
  bool present = false;
  const int alias = AttributeNumber(element, "_alias", &present);
  if (!present) {
    return;
  }
  // A number of zero or less finds no master; the element then keeps its text but still loses its
  // _alias.
  const TiXmlElement* master = alias > 0 ? FindMaster(doc, alias) : nullptr;
  if (master != nullptr) {
    // Copied first: the master may be this element.
    const std::string text = master->GetText();
    TiXmlNode* first = element.FirstChild();
    // The old text goes first, since GetText reads the first child and would otherwise still
    // return it.
    if (first != nullptr && first->ToText() != nullptr) {
      element.RemoveChild(first);
    }
    element.LinkEndChild(new TiXmlText(text.c_str()));
  }
  element.RemoveAttribute("_alias");
}

void CZanInfoXmlAliases::Resolve(TiXmlDocument& doc) {
  // Returning false keeps the walk going to the last element.
  ForEachRecordElement(doc, true, [&](TiXmlElement& element) {
    ApplyAlias(doc, element);
    return false;
  });
  ForEachRecordElement(doc, false, [](TiXmlElement& element) {
    element.RemoveAttribute("_aliasmaster");
    return false;
  });
}
