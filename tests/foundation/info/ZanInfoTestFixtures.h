/*
 * Shared helpers for the info tests: a log that can be read back, a resource provider held in
 * memory, a dump of a database as text and a database ready to use. A test usually points the
 * database at the log, loads through the provider or straight from a string, and compares the
 * dump. Declare the log before the database that uses it, so that the database is destroyed first.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "foundation/info/ZanInfo.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRez.h"

// A log in a file of its own, read back whole.
class ZanInfoTestLog {
public:
  // The process id and a running count keep the files of parallel processes and of several logs in
  // one test apart. An old file of the same name is removed so that its text cannot be read back.
  ZanInfoTestLog()
      : m_Path(std::filesystem::temp_directory_path() /
               ("zaninfo-log-" + std::to_string(getpid()) + "-" + std::to_string(++s_nCount))) {
    std::filesystem::remove(m_Path);
    m_Log.Open(m_Path.c_str());
  }
  ~ZanInfoTestLog() {
    // Close before removing, since a file that is still open cannot be removed on some platforms.
    m_Log.Close();
    std::filesystem::remove(m_Path);
  }
  ZanLogFile* Get() { return &m_Log; }
  // Opens the file anew for each call, so it gives what has been written up to now while the log
  // stays open.
  std::string Text() const {
    std::ifstream in(m_Path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

private:
  static inline int s_nCount = 0;
  std::filesystem::path m_Path;
  ZanLogFile m_Log;
};

// A resource provider over named byte blocks, counting the reads it served.
class ZanInfoTestRez : public CZanRez {
public:
  void Add(const std::string& path, const std::string& bytes) { m_Items[path] = bytes; }
  int Reads() const { return m_nReads; }

  bool Load(const char* path, uint8_t** buffer, int32_t* size, char** foundPath,
            int32_t* foundLength) override {
    const auto it = m_Items.find(path);
    if (it == m_Items.end() || size == nullptr) {
      return false;
    }
    const auto length = static_cast<int32_t>(it->second.size());
    // A null buffer asks only for the size and is not counted as a read.
    if (buffer == nullptr) {
      *size = length;
      return true;
    }
    // On entry size is a limit: for an item of 10 bytes, 4 copies 4, while -1 or 20 copies the
    // full 10. A buffer passed in must have room for that count.
    const int32_t count = *size >= 0 && *size < length ? *size : length;
    // A buffer allocated here belongs to the caller, who frees it with delete[].
    if (*buffer == nullptr) {
      *buffer = new uint8_t[static_cast<size_t>(count)];
    }
    it->second.copy(reinterpret_cast<char*>(*buffer), static_cast<size_t>(count));
    *size = count;
    ++m_nReads;
    return true;
  }

private:
  std::map<std::string, std::string> m_Items;
  int m_nReads = 0;
};

// Every type, record and parameter in order, one line per record: "type: name=value; ...".
inline std::string ZanInfoDump(const CZanInfo& info) {
  std::string dump;
  for (const auto& type : info.GetTypes()) {
    for (const auto& record : type->GetRecords()) {
      // A record without parameters still gives a line, such as "y:", so empty records can be
      // checked too.
      dump += type->GetName();
      dump += ':';
      for (const ZanInfoParam& param : record->GetParams()) {
        dump += std::string(" ") + param.GetName() + "=" + param.GetValue() + ";";
      }
      dump += '\n';
    }
  }
  return dump;
}

// A database with its built-in text definitions, as every owner makes one.
struct ZanInfoTestDb {
  // Without the definitions, XML elements would lose their text instead of storing it as val.
  ZanInfoTestDb() { info.InitDefaults(); }
  // Goes straight to the text parser; a null block reads the text without selecting a block.
  // Repeated calls add to the records already there.
  bool Text(const std::string& text, const char* block = nullptr) {
    return info.ParseText(text.data(), static_cast<int32_t>(text.size()), block);
  }
  // Takes either form, text or XML.
  bool Memory(const std::string& text) {
    return info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.data());
  }
  CZanInfo info;
};
