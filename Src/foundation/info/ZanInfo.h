#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/info/ZanInfoRecord.h"

class CZanRez;
class TiXmlDocument;
class TiXmlElement;
class ZanLogFile;

// The info database: the in-memory form of ZNF info files. Named types in the order their names
// were first met, each holding records of name=value parameters, all kept as text. Names and key
// values compare trimmed and case-blind. Files add to what the database already holds.
//
// A new database has no text definitions: its owner runs InitDefaults once after creating it
// (and again after Clear when it reuses the database).
class CZanInfo {
public:
  CZanInfo();
  CZanInfo(const CZanInfo&) = delete;
  CZanInfo& operator=(const CZanInfo&) = delete;
  ~CZanInfo();

  // Parses the built-in text definitions: an element's own text becomes its parameter "val".
  void InitDefaults();
  // Frees every type, the cached meta file and the built-in text definitions.
  void Clear();

  // The log that receives load-failure lines; null writes nothing.
  void SetLog(ZanLogFile* log) { m_pLog = log; }
  ZanLogFile* GetLog() const { return m_pLog; }

  // Reads one info file through the provider, or from disk when rez is null. With a meta file,
  // the block of that name is read from the meta file, which is cached for the next calls.
  bool Load(const char* name, CZanRez* rez, const char* metaFile);
  // Parses length bytes of text (no NUL needed): XML or text form, or a block of the cached meta
  // file when blockName is given.
  bool LoadFromMemory(const char* blockName, int32_t length, const char* text);
  // True when the text, after leading bytes below '!', starts "<?xml" (xml in either case).
  static bool IsXml(const char* text, int32_t length);
  bool ParseText(const char* text, int32_t length, const char* blockName);
  bool ParseXml(const char* text, int32_t length, const char* blockName);
  // Caches a meta file (text or XML) under its name; the same name again does nothing.
  bool LoadMetaFile(const char* metaFile, const char* text, int32_t length);

  const std::vector<std::unique_ptr<ZanInfoType>>& GetTypes() const { return m_Types; }
  ZanInfoType* FindType(const char* name) const;
  // The type's first record without keyParam; with it, the first record whose keyParam equals
  // keyValue (null without keyValue). Null for a null or unknown type.
  ZanInfoRecord* FindRecord(const char* typeName, const char* keyValue,
                            const char* keyParam) const;
  // paramName of the record FindRecord gives, or def when anything is missing.
  const char* GetRecordString(const char* keyParam, const char* typeName, const char* keyValue,
                              const char* paramName, const char* def) const;
  int32_t GetRecordInt(const char* typeName, const char* keyValue, const char* keyParam,
                       const char* paramName, int32_t def) const;
  bool GetRecordBool(const char* typeName, const char* keyValue, const char* keyParam,
                     const char* paramName, bool def) const;

  // A header line "[type]...": a new record at the end of that type (appended when new). Null,
  // with a log line, when the line has no ']'.
  ZanInfoRecord* AddRecord(std::string_view headerLine);
  // The type of that name, appended at the end when missing.
  ZanInfoType* FindOrAddType(std::string_view name);

  // A printf-style line through the database's log (nothing without one).
  void LogLine(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
  friend class CZanInfoXmlReader;

  bool ReadFile(const char* path, CZanRez* rez, std::string& text) const;
  void DropMetaFile();

  std::vector<std::unique_ptr<ZanInfoType>> m_Types;
  // Keyed by views of the types' own names.
  std::unordered_map<std::string_view, ZanInfoType*, ZanInfoKeyHasher, ZanInfoKeyEqual>
      m_TypeByKey;
  ZanLogFile* m_pLog = nullptr;
  std::unique_ptr<TiXmlDocument> m_pMetaDoc;
  std::string m_MetaData;
  // Empty when no meta file is cached.
  std::string m_sMetaFile;
  // The text definitions in force while an XML text is read; points into a document.
  const TiXmlElement* m_pTextDefs = nullptr;
  std::shared_ptr<const TiXmlDocument> m_pDefaultsDoc;
};

// Reads a disk file whole in binary mode; an empty file gives true and an empty text. False when
// it cannot be opened or read, or is larger than 2 GiB.
bool ZanReadWholeFile(const char* path, std::string& text);

// On g_GameInfo, for the named type (every type when null), replaces every character other than
// the space in each "val" value by 'X', so that untranslated texts stand out.
void ZanInfoMaskValues(const char* typeName);

// Parses the program's built-in start-up file, the resource "STARTUP" of type "ZNFFILE", into
// g_StartupInfo; false when the module handle is not set, the resource is missing or empty, or
// it does not parse. The game uses it when "startup.znf" is missing or does not parse.
bool ZanLoadStartupResource();

// The game's database of all its info files, and the one of the start-up file.
extern CZanInfo g_GameInfo;
extern CZanInfo g_StartupInfo;
