/*
 * Turns XML text, or one block of an already cached meta document, into typed records of a
 * CZanInfo. Parse picks the path: ParseNormal builds a document that lives for the call, while
 * ParseMetaBlock reads info.m_pMetaDoc, and both hand their blocks to AddBlock and AddRecord.
 * Before that, each must set info.m_pTextDefs, from which AddRecord learns the parameter name for
 * an element's own text. ParseDocument checks the nesting with a separate scan of the raw text
 * before TinyXML sees it.
 */
#include "foundation/info/ZanInfoXmlReader.h"

#include <strings.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/info/ZanInfo.h"

namespace {

// A missing attribute or a null value matches nothing. Values are compared without regard to case,
// whereas TagIs compares tags exactly.
bool AttributeIs(const TiXmlElement& element, const char* name, const char* value) {
  const char* attribute = element.Attribute(name);
  return attribute != nullptr && value != nullptr && strcasecmp(attribute, value) == 0;
}

bool TagIs(const TiXmlElement* element, const char* tag) {
  return element != nullptr && std::strcmp(element->Value(), tag) == 0;
}

// Within one "file" or "allfiles" element: the "type" for this type, else "alltypes".
const TiXmlElement* TypeDefs(const TiXmlElement& scope, const char* type) {
  for (const TiXmlElement* def = scope.FirstChildElement("type"); def != nullptr;
       def = def->NextSiblingElement("type")) {
    if (AttributeIs(*def, "name", type)) {
      return def;
    }
  }
  return scope.FirstChildElement("alltypes");
}

// A matching file entry with neither a fitting type nor an alltypes element does not end the
// search, so a later entry of the same name can still decide. Null sends DefaultParamName on to
// allfiles.
const TiXmlElement* FileTypeDefs(const TiXmlElement& textDefs, const char* type,
                                 const char* file) {
  const TiXmlElement* files = textDefs.FirstChildElement("files");
  if (file == nullptr || files == nullptr) {
    return nullptr;
  }
  for (const TiXmlElement* def = files->FirstChildElement("file"); def != nullptr;
       def = def->NextSiblingElement("file")) {
    if (AttributeIs(*def, "name", file)) {
      if (const TiXmlElement* decided = TypeDefs(*def, type)) {
        return decided;
      }
    }
  }
  return nullptr;
}

// An unterminated construct skips to the end of the text, which also ends the scan in
// NestingWithin.
size_t SkipPast(std::string_view text, size_t from, std::string_view end) {
  const size_t found = text.find(end, from);
  return found == std::string_view::npos ? text.size() : found + end.size();
}

// The position after the '>' of a start tag, skipping quoted attribute values as TinyXML does;
// *selfClosing tells whether the tag ends "/>".
size_t SkipStartTag(std::string_view text, size_t from, bool* selfClosing) {
  char quote = '\0';
  // The caller passes a position after the '<', so the look back at the previous character stays
  // inside the text.
  for (size_t pos = from; pos < text.size(); ++pos) {
    const char c = text[pos];
    // Inside quotes only the same quote character ends the value: in <a b="x>y"> the first '>' is
    // skipped and the second ends the tag.
    if (quote != '\0') {
      quote = c == quote ? '\0' : quote;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      *selfClosing = text[pos - 1] == '/';
      return pos + 1;
    }
  }
  *selfClosing = false;
  return text.size();
}

// TinyXML reads '<' followed by a letter, '_' or a byte above 126 as an element.
bool StartsElement(char c) {
  // The cast matters because isalpha is undefined for negative values other than EOF, which a
  // plain char above 127 may be.
  const auto u = static_cast<unsigned char>(c);
  return u >= 127 || c == '_' || std::isalpha(u) != 0;
}

}  // namespace

// Keeps a running depth over the raw text, jumping from one '<' to the next. In <a><b/><c> the
// depth goes to 1 at a, stays there at the self-closing b and reaches 2 at c. Comments and CDATA
// sections are skipped whole, so tags written inside them do not count.
bool CZanInfoXmlReader::NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("<!--")) {
      pos = SkipPast(text, pos + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      pos = SkipPast(text, pos + 9, "]]>");
    } else if (rest.size() > 1 && StartsElement(rest[1])) {
      bool selfClosing = false;
      pos = SkipStartTag(text, pos + 1, &selfClosing);
      if (!selfClosing && ++depth > limit) {
        return false;
      }
    } else {
      // Stray end tags stop at zero; otherwise </x></x> would leave -2 and hide two levels opened
      // later.
      if (rest.starts_with("</")) {
        depth = std::max(0, depth - 1);
      }
      pos = SkipPast(text, pos + 1, ">");
    }
  }
  return true;
}

std::unique_ptr<TiXmlDocument> CZanInfoXmlReader::ParseDocument(const CZanInfo& info,
                                                               const char* text,
                                                               int32_t length) {
  // Returns null without a log line here. The test also keeps a negative length from turning into
  // a huge size_t in the copy below.
  if (text == nullptr || length < 1) {
    return nullptr;
  }
  // TinyXML reads up to a NUL: the copy bounds it to the given bytes. On a UTF-8 lead byte it
  // steps by the sequence length without looking at the bytes it skips, so a lead byte just
  // before the end can carry it past the terminator; the run of NULs after the text keeps every
  // such step inside the copy and ends the scan there.
  constexpr size_t kTerminatorRun = 8;
  std::string bounded(text, static_cast<size_t>(length));
  if (!NestingWithin(bounded, kMaxNesting)) {
    info.LogLine("CZanInfo::ParseXml : elements nested deeper than %d levels\n", kMaxNesting);
    return nullptr;
  }
  bounded.append(kTerminatorRun, '\0');
  auto doc = std::make_unique<TiXmlDocument>();
  doc->Parse(bounded.c_str());
  if (doc->Error()) {
    info.LogLine("CZanInfo::ParseXml : %s (row %d, column %d)\n", doc->ErrorDesc(),
                 doc->ErrorRow(), doc->ErrorCol());
    return nullptr;
  }
  return doc;
}

// The document's own definitions replace the built-in ones entirely; the two are not merged.
const TiXmlElement* CZanInfoXmlReader::TextDefsOf(const CZanInfo& info,
                                                  const TiXmlDocument& doc) {
  const TiXmlElement* root = doc.RootElement();
  if (TagIs(root, "zaninfo") || TagIs(root, "zaninfometa")) {
    if (const TiXmlElement* own = root->FirstChildElement("textdefs")) {
      return own;
    }
  }
  const TiXmlElement* builtIn =
      info.m_pDefaultsDoc != nullptr ? info.m_pDefaultsDoc->RootElement() : nullptr;
  return builtIn != nullptr ? builtIn->FirstChildElement("textdefs") : nullptr;
}

// The most specific definition wins: the file's entries first, then allfiles, and within each the
// type before alltypes. The name returned points into the definitions' document, so it must not
// outlive that document.
const char* CZanInfoXmlReader::DefaultParamName(const TiXmlElement* textDefs, const char* type,
                                                const char* file) {
  if (textDefs == nullptr) {
    return nullptr;
  }
  const TiXmlElement* decided = FileTypeDefs(*textDefs, type, file);
  if (decided == nullptr) {
    const TiXmlElement* allFiles = textDefs->FirstChildElement("allfiles");
    decided = allFiles != nullptr ? TypeDefs(*allFiles, type) : nullptr;
  }
  // Once an entry has decided, its answer is final: if it marks no param as default, the result is
  // null even when allfiles would have had one.
  if (decided == nullptr) {
    return nullptr;
  }
  for (const TiXmlElement* param = decided->FirstChildElement("param"); param != nullptr;
       param = param->NextSiblingElement("param")) {
    if (AttributeIs(*param, "default", "true")) {
      return param->Attribute("name");
    }
  }
  return nullptr;
}

bool CZanInfoXmlReader::Parse(CZanInfo& info, const char* text, int32_t length,
                              const char* blockName) {
  return blockName == nullptr ? ParseNormal(info, text, length) : ParseMetaBlock(info, blockName);
}

bool CZanInfoXmlReader::ParseNormal(CZanInfo& info, const char* text, int32_t length) {
  const std::unique_ptr<TiXmlDocument> doc = ParseDocument(info, text, length);
  if (doc == nullptr) {
    return false;
  }
  const TiXmlElement* root = doc->RootElement();
  // An empty document has a null root, which TagIs also rejects.
  if (!TagIs(root, "zaninfo")) {
    info.LogLine("CZanInfo::ParseXml : the root element is not zaninfo\n");
    return false;
  }
  // This may point into the local document, so it has to be cleared before the function returns
  // and doc is destroyed.
  info.m_pTextDefs = TextDefsOf(info, *doc);
  AddBlock(info, *root, nullptr);
  // The definitions lived in this document, which ends here.
  info.m_pTextDefs = nullptr;
  return true;
}

bool CZanInfoXmlReader::ParseMetaBlock(CZanInfo& info, const char* blockName) {
  const TiXmlElement* root = info.m_pMetaDoc != nullptr ? info.m_pMetaDoc->RootElement() : nullptr;
  if (!TagIs(root, "zaninfometa")) {
    info.LogLine("CZanInfo::ParseXml : the meta file's root element is not zaninfometa\n");
    return false;
  }
  // Unlike in ParseNormal, the pointer stays set on return, since the meta document is held by
  // info and not by this call.
  info.m_pTextDefs = TextDefsOf(info, *info.m_pMetaDoc);
  bool found = false;
  for (const TiXmlElement* block = root->FirstChildElement("metafile"); block != nullptr;
       block = block->NextSiblingElement("metafile")) {
    // The loop goes on after a match, so several metafile elements of the same name all add their
    // records.
    if (AttributeIs(*block, "file", blockName)) {
      AddBlock(info, *block, block->Attribute("file"));
      found = true;
    }
  }
  // A meta file without the block holds nothing for this file, which is no failure.
  if (!found) {
    info.LogLine("CZanInfo::ParseXml : no metafile for %.200s\n", blockName);
  }
  return true;
}

void CZanInfoXmlReader::AddBlock(CZanInfo& info, const TiXmlElement& block, const char* file) {
  for (const TiXmlElement* element = block.FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    if (*element->Value() != '\0') {
      AddRecord(info, *element, file);
    }
  }
}

// Adds parameters in a fixed order: attributes, child elements, then the own text. For example,
// <item id="5"><name>Axe</name></item> gives a record of type item with id=5 and name=Axe.
void CZanInfoXmlReader::AddRecord(CZanInfo& info, const TiXmlElement& element,
                                  const char* file) {
  // Each element gets a new record, also when its type already exists.
  ZanInfoRecord* record = info.FindOrAddType(element.Value())->AddRecord();
  for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
       attribute = attribute->Next()) {
    record->AddParam(attribute->Name(), attribute->Value());
  }
  for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    record->AddParam(child->Value(), child->GetText());
  }
  // GetText returns text only when it is the element's first child, so text that follows a child
  // element is not picked up.
  const char* text = element.GetText();
  if (text != nullptr && *text != '\0') {
    record->AddParam(DefaultParamName(info.m_pTextDefs, element.Value(), file), text);
  }
}
