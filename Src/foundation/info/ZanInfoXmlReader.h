#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CZanInfo;
class TiXmlDocument;
class TiXmlElement;
class ZanInfoType;

// Reader of the XML form. A normal file has the root "zaninfo"; a meta file has the root
// "zaninfometa" with one "metafile" element per info file (attribute "file"). Every child
// element of the root (or of a metafile) is a record of the type named by its tag; its
// attributes and the texts of its child elements are parameters, and its own text goes under
// the parameter name that the text definitions ("textdefs") give for its type and file.
class CZanInfoXmlReader {
public:
  // TinyXML recurses once per level of nesting; deeper documents are refused before parsing.
  static constexpr int kMaxNesting = 256;

  // A normal file (blockName null) from text, or the blocks of the cached meta document whose
  // "file" is blockName (text unused). A meta document without such a block fails.
  static bool Parse(CZanInfo& info, const char* text, int32_t length, const char* blockName);
  // Parses exactly length bytes; null, with a log line, on a parse error or too deep a nesting.
  static std::unique_ptr<TiXmlDocument> ParseDocument(const CZanInfo& info, const char* text,
                                                      int32_t length);
  // The "textdefs" child of the document's root, else the built-in one (null after Clear).
  static const TiXmlElement* TextDefsOf(const CZanInfo& info, const TiXmlDocument& doc);
  // The parameter that receives the own text of an element of this type in this file (file
  // null for a normal file); null when the definitions give none.
  static const char* DefaultParamName(const TiXmlElement* textDefs, const char* type,
                                      const char* file);
  // True when no element of the text lies deeper than limit levels. Errs only on the side of
  // counting too deep, for texts that TinyXML would refuse anyway.
  static bool NestingWithin(std::string_view text, int limit);

private:
  static bool ParseNormal(CZanInfo& info, const char* text, int32_t length);
  static bool ParseMetaBlock(CZanInfo& info, const char* blockName);
  static void AddBlock(CZanInfo& info, const TiXmlElement& block, const char* file);
  // A record of the element; text (null for none) is its own text, which goes under textParam.
  static void AddRecord(ZanInfoType& type, const TiXmlElement& element, const char* text,
                        const char* textParam);
};
