/*
 * Loads typed records from text or XML and answers lookups in them, falling back on the caller's
 * default. Load gets the bytes from a loose file or a CZanRez, and LoadFromMemory passes them with
 * this object to the text or XML reader. One meta file stays cached, so loading several of its
 * blocks in a row reads it once. The record getters all go through FindRecord.
 */
#include "foundation/info/ZanInfo.h"

#include <strings.h>
#include <tinyxml.h>

#include <cstdarg>
#include <cstdio>

#include "foundation/info/ZanInfoTextReader.h"
#include "foundation/info/ZanInfoXmlAliases.h"
#include "foundation/info/ZanInfoXmlReader.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRez.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/file/FileStream.h"
#include "platform/win32/EmbeddedResources.h"

CZanInfo g_GameInfo;
CZanInfo g_StartupInfo;

namespace {

// By default an element's own text becomes its parameter "val".
constexpr const char kBuiltInTextDefs[] =
    "<?xml version=\"1.0\" ?>\n"
    "<zaninfo>\n"
    "\t<textdefs>\n"
    "\t\t<allfiles>\n"
    "\t\t\t<alltypes>\n"
    "\t\t\t\t<param name=\"val\" text=\"true\" default=\"true\" />\n"
    "\t\t\t\t<param name=\"text\" text=\"true\" />\n"
    "\t\t\t\t<param name=\"text1\" text=\"true\" />\n"
    "\t\t\t\t<param name=\"text2\" text=\"true\" />\n"
    "\t\t\t\t<param name=\"text3\" text=\"true\" />\n"
    "\t\t\t\t<param name=\"text4\" text=\"true\" />\n"
    "\t\t\t\t<param name=\"text5\" text=\"true\" />\n"
    "\t\t\t</alltypes>\n"
    "\t\t</allfiles>\n"
    "\t</textdefs>\n"
    "</zaninfo>\n";

// Text sizes are signed 32-bit throughout; a bigger file is refused rather than cut.
constexpr size_t kMaxTextSize = 0x7ffffffe;

bool SameNameNoCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

}  // namespace

CZanInfo::CZanInfo() = default;

CZanInfo::~CZanInfo() { Clear(); }

void CZanInfo::InitDefaults() {
  // The built-in definitions never change, so every info shares one reading of them: a layout
  // or deder load sets up infos again each time. Never destroyed, as exit handlers (the layout
  // and deder managers' clean-up) still set infos up after the program's static objects are
  // gone.
  static const auto* s_pBuiltIn = new std::shared_ptr<const TiXmlDocument>([] {
    auto doc = std::make_shared<TiXmlDocument>();
    doc->Parse(kBuiltInTextDefs);
    return doc;
  }());
  m_pDefaultsDoc = *s_pBuiltIn;
}

void CZanInfo::Clear() {
  m_TypeByKey.clear();
  m_Types.clear();
  DropMetaFile();
  m_pTextDefs = nullptr;
  m_pDefaultsDoc.reset();
}

// Name, text and document describe one cached meta file; clearing them together keeps the name
// from standing for content that is gone.
void CZanInfo::DropMetaFile() {
  m_pMetaDoc.reset();
  m_MetaData.clear();
  m_sMetaFile.clear();
}

void CZanInfo::LogLine(const char* format, ...) const {
  if (m_pLog == nullptr) {
    return;
  }
  char line[1024];
  va_list args;
  va_start(args, format);
  // Longer lines are cut to 1023 characters. The result goes out through "%s" so that percent
  // signs in it are not read as formats again.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  m_pLog->PrintfAndKeep("%s", line);
}

bool CZanInfo::Load(const char* name, CZanRez* rez, const char* metaFile) {
  bool ok = false;
  if (name != nullptr && *name != '\0') {
    // With a meta file, name is a block inside it; without one, name is itself the path and the
    // whole file is loaded.
    const char* blockName = metaFile != nullptr ? name : nullptr;
    if (metaFile != nullptr && !m_sMetaFile.empty() &&
        SameNameNoCase(metaFile, m_sMetaFile.c_str())) {
      // No file is read here. For an XML meta file m_MetaData is empty, and LoadFromMemory takes
      // the block from the parsed document instead.
      ok = LoadFromMemory(blockName, static_cast<int32_t>(m_MetaData.size()), m_MetaData.c_str());
    } else {
      std::string text;
      const char* path = metaFile != nullptr ? metaFile : name;
      // The order matters: LoadMetaFile has to parse an XML file into m_pMetaDoc before
      // LoadFromMemory can look for the block there. Any failure stops the chain.
      ok = ReadFile(path, rez, text) &&
           (metaFile == nullptr ||
            LoadMetaFile(metaFile, text.c_str(), static_cast<int32_t>(text.size()))) &&
           LoadFromMemory(blockName, static_cast<int32_t>(text.size()), text.c_str());
    }
  }
  if (!ok) {
    LogLine("CZanInfo::Load : ERROR!!! Failed to process data! file name = %s pRez = %p "
            "sMetaFile = %s\n",
            name != nullptr ? name : "(null)", static_cast<void*>(rez),
            metaFile != nullptr ? metaFile : "(null)");
  }
  return ok;
}

bool CZanInfo::ReadFile(const char* path, CZanRez* rez, std::string& text) const {
  if (rez == nullptr) {
    return ZanReadWholeFile(path, text) && !text.empty();
  }
  // The first call passes no buffer and gets the size, the second fills a buffer of that size. An
  // empty entry counts as a failure, as does an empty loose file.
  int32_t size = -1;
  if (!rez->Load(path, nullptr, &size, nullptr, nullptr) || size < 1 ||
      static_cast<size_t>(size) > kMaxTextSize) {
    return false;
  }
  text.assign(static_cast<size_t>(size), '\0');
  auto* buffer = reinterpret_cast<uint8_t*>(text.data());
  int32_t read = size;
  if (!rez->Load(path, &buffer, &read, nullptr, nullptr) || read < 1 || read > size) {
    return false;
  }
  text.resize(static_cast<size_t>(read));
  return true;
}

bool CZanInfo::LoadFromMemory(const char* blockName, int32_t length, const char* text) {
  // The format is detected only when no block is asked for. A block of an XML meta file comes from
  // the stored document and the text passed in is not used; everything else goes to the text
  // reader.
  if (blockName == nullptr && IsXml(text, length)) {
    return ParseXml(text, length, nullptr);
  }
  if (blockName != nullptr && m_pMetaDoc != nullptr) {
    return ParseXml(nullptr, 0, blockName);
  }
  return ParseText(text, length, blockName);
}

bool CZanInfo::IsXml(const char* text, int32_t length) {
  if (text == nullptr || length < 1) {
    return false;
  }
  int32_t pos = 0;
  // Bytes are compared as signed, so besides blanks and control characters this passes over bytes
  // from 0x80 up, such as a UTF-8 byte order mark.
  while (pos < length - 1 && static_cast<signed char>(text[pos]) < '!') {
    ++pos;
  }
  // Six bytes are "<?xml" and one more, which also keeps the reads below inside the text. Setting
  // bit 0x20 turns 'X' into 'x', so case does not matter.
  if (length - pos < 6) {
    return false;
  }
  return text[pos] == '<' && text[pos + 1] == '?' && (text[pos + 2] | 0x20) == 'x' &&
         (text[pos + 3] | 0x20) == 'm' && (text[pos + 4] | 0x20) == 'l';
}

bool CZanInfo::ParseText(const char* text, int32_t length, const char* blockName) {
  return CZanInfoTextReader::Parse(*this, text, length, blockName);
}

bool CZanInfo::ParseXml(const char* text, int32_t length, const char* blockName) {
  return CZanInfoXmlReader::Parse(*this, text, length, blockName);
}

bool CZanInfo::LoadMetaFile(const char* metaFile, const char* text, int32_t length) {
  if (metaFile == nullptr || *metaFile == '\0' || text == nullptr || length < 1) {
    return false;
  }
  // The name alone decides, and the new text is not compared. Taking in changed content under the
  // same name needs a Clear first.
  if (!m_sMetaFile.empty() && SameNameNoCase(metaFile, m_sMetaFile.c_str())) {
    return true;
  }
  // Dropped before the new text is parsed, so after a parse failure no meta file is cached and a
  // later Load reads the file again.
  DropMetaFile();
  if (!IsXml(text, length)) {
    m_sMetaFile = metaFile;
    m_MetaData.assign(text, static_cast<size_t>(length));
    return true;
  }
  auto doc = CZanInfoXmlReader::ParseDocument(*this, text, length);
  if (doc == nullptr) {
    return false;
  }
  m_sMetaFile = metaFile;
  m_pMetaDoc = std::move(doc);
  m_pTextDefs = CZanInfoXmlReader::TextDefsOf(*this, *m_pMetaDoc);
  CZanInfoXmlAliases::Resolve(*m_pMetaDoc);
  return true;
}

ZanInfoType* CZanInfo::FindType(const char* name) const {
  if (name == nullptr) {
    return nullptr;
  }
  const auto it = m_TypeByKey.find(std::string_view(name));
  return it == m_TypeByKey.end() ? nullptr : it->second;
}

ZanInfoType* CZanInfo::FindOrAddType(std::string_view name) {
  if (const auto it = m_TypeByKey.find(name); it != m_TypeByKey.end()) {
    return it->second;
  }
  // Each type has its own allocation, so the raw pointers in the index stay valid as the vector
  // grows.
  m_Types.push_back(std::make_unique<ZanInfoType>(name));
  ZanInfoType* type = m_Types.back().get();
  m_TypeByKey.emplace(type->GetName(), type);
  return type;
}

ZanInfoRecord* CZanInfo::AddRecord(std::string_view headerLine) {
  // For "[ITEM] x" the bracket is at 5 and the type name is the 4 characters before it; what
  // follows is ignored. A repeated header adds another record to the same type.
  const size_t close = headerLine.find(']');
  if (headerLine.empty() || headerLine.front() != '[' || close == std::string_view::npos) {
    LogLine("CZanInfo::AddRecord : header without closing bracket ignored: %.200s\n",
            std::string(headerLine).c_str());
    return nullptr;
  }
  return FindOrAddType(headerLine.substr(1, close - 1))->AddRecord();
}

ZanInfoRecord* CZanInfo::FindRecord(const char* typeName, const char* keyValue,
                                    const char* keyParam) const {
  const ZanInfoType* type = FindType(typeName);
  if (type == nullptr) {
    return nullptr;
  }
  // Without a key parameter the first record is taken and keyValue is ignored.
  return keyParam == nullptr ? type->GetFirstRecord() : type->FindByKey(keyParam, keyValue);
}

// keyParam comes first here but third in the integer and boolean forms; all of these are plain
// strings, so the compiler will not notice a swap.
const char* CZanInfo::GetRecordString(const char* keyParam, const char* typeName,
                                      const char* keyValue, const char* paramName,
                                      const char* def) const {
  if (paramName == nullptr) {
    return def;
  }
  const ZanInfoRecord* record = FindRecord(typeName, keyValue, keyParam);
  return record == nullptr ? def : record->GetString(paramName, def);
}

int32_t CZanInfo::GetRecordInt(const char* typeName, const char* keyValue, const char* keyParam,
                               const char* paramName, int32_t def) const {
  if (paramName == nullptr) {
    return def;
  }
  const ZanInfoRecord* record = FindRecord(typeName, keyValue, keyParam);
  return record == nullptr ? def : record->GetInt(paramName, def);
}

bool CZanInfo::GetRecordBool(const char* typeName, const char* keyValue, const char* keyParam,
                             const char* paramName, bool def) const {
  if (paramName == nullptr) {
    return def;
  }
  const ZanInfoRecord* record = FindRecord(typeName, keyValue, keyParam);
  return record == nullptr ? def : record->GetBool(paramName, def);
}

bool ZanReadWholeFile(const char* path, std::string& text) {
  text.clear();
  if (path == nullptr) {
    return false;
  }
  CFileStream file;
  if (!file.Open(path, "rb")) {
    return false;
  }
  char chunk[65536];
  size_t got = 0;
  while ((got = file.Read(chunk, sizeof chunk)) > 0) {
    // Checked before appending, so the text never passes the limit and its size fits the readers'
    // signed 32-bit lengths.
    if (text.size() + got > kMaxTextSize) {
      text.clear();
      return false;
    }
    text.append(chunk, got);
  }
  // A read of 0 ends the loop both at the end of the file and on an error; after an error the part
  // already read is discarded.
  if (file.HasError()) {
    text.clear();
    return false;
  }
  return true;
}

void ZanInfoMaskValues(const char* typeName) {
  for (const auto& type : g_GameInfo.GetTypes()) {
    // Pointers are compared, so the name matches by FindType's rules; a name it does not know
    // masks nothing, and null masks every type.
    if (typeName != nullptr && type.get() != g_GameInfo.FindType(typeName)) {
      continue;
    }
    for (const auto& record : type->GetRecords()) {
      record->MaskValues("val");
    }
  }
}

bool ZanLoadStartupResource() {
  HRSRC resource = FindResourceA(g_hInstance, "STARTUP", "ZNFFILE");
  const DWORD size = SizeofResource(g_hInstance, resource);
  const void* bytes = size > 0 ? LockResource(LoadResource(g_hInstance, resource)) : nullptr;
  // The limit keeps the cast to a signed 32-bit length below from overflowing.
  if (bytes == nullptr || size > kMaxTextSize) {
    return false;
  }
  // The readers are bounded by the size, so the block is read in place.
  return g_StartupInfo.LoadFromMemory(nullptr, static_cast<int32_t>(size),
                                      static_cast<const char*>(bytes));
}
