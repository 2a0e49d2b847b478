#pragma once

class TiXmlDocument;
class TiXmlElement;

// Aliases of an XML meta file: an element with the attribute _alias="N" takes the text of the
// first element whose _aliasmaster is N and whose own text is not empty, so that one text can
// serve several records. Resolved once, when the meta file is cached.
class CZanInfoXmlAliases {
public:
  // Copies the aliased texts, then drops every _alias and _aliasmaster attribute of the records
  // and of their child elements.
  static void Resolve(TiXmlDocument& doc);

private:
  static const TiXmlElement* FindMaster(TiXmlDocument& doc, int master);
  static void ApplyAlias(TiXmlDocument& doc, TiXmlElement& element);
};
