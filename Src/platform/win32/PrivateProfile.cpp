/*
 * Reads and writes INI files through the Windows profile calls. There is no cache: each call loads
 * the file into a list of lines, and FindSection and FindKey locate entries by index. Reads take
 * the value from the line found; writes check their arguments, change the list with Edit and
 * replace the file as a whole. Lines that are not touched, comments included, keep their text and
 * order.
 */
#include "platform/win32/PrivateProfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/AtomicFile.h"
#include "platform/win32/NameCase.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Strips one matching pair only: "a" in double quotes gives a, while a lone quote or two different
// quotes stay as they are.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

enum class EFileRead { Read, Missing, Failed };

// The whole text of a regular file. The open does not wait, so a pipe in the file's place
// cannot hang the caller; it and anything else but a regular file count as unreadable.
EFileRead ReadText(const char* file, std::string* text) {
  const int fd = open(file, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Only a file that does not exist counts as Missing, which lets a write create it. Other
    // errors, such as denied access, are Failed and stop the write.
    return errno == ENOENT ? EFileRead::Missing : EFileRead::Failed;
  }
  struct stat info {};
  const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  char chunk[4096];
  ssize_t got = 0;
  while (ok && (got = read(fd, chunk, sizeof chunk)) > 0) {
    text->append(chunk, static_cast<size_t>(got));
  }
  close(fd);
  // got is 0 only when the end of the file was reached; a read error leaves it negative, and the
  // partial text is not used.
  return ok && got == 0 ? EFileRead::Read : EFileRead::Failed;
}

// The file's lines without their ends; a file that exists but cannot be read whole is Failed,
// so that a write does not replace settings it never saw.
EFileRead ReadLines(const char* file, std::vector<std::string>* lines) {
  std::string text;
  const EFileRead result = ReadText(file, &text);
  if (result != EFileRead::Read) {
    return result;
  }
  size_t start = 0;
  // A final line break adds no empty line: "a\r\nb\n" gives "a" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines->push_back(std::move(line));
    start = end + 1;
  }
  return EFileRead::Read;
}

// The section name of a header line "[name]", or nothing for other lines.
std::optional<std::string_view> SectionOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') {
    return std::nullopt;
  }
  // Text after the bracket is ignored, so "[ Video ] x" names the section "Video".
  const size_t close = trimmed.find(']');
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  return Trim(trimmed.substr(1, close - 1));
}

// The key of a line "key=value", or nothing.
std::optional<std::string_view> KeyOf(std::string_view line) {
  const size_t equals = line.find('=');
  // A header may contain an equals sign: "[a=b]" is a section, not a key.
  if (equals == std::string_view::npos || SectionOf(line)) {
    return std::nullopt;
  }
  return Trim(line.substr(0, equals));
}

bool SameName(std::string_view a, std::string_view b) { return SameNameNoCase(a, b); }

struct SectionSpan {
  size_t header = 0;  // index of the header line
  size_t end = 0;     // one past the section's last line
};

std::optional<SectionSpan> FindSection(const std::vector<std::string>& lines,
                                       std::string_view section) {
  // The first section of that name wins; a later duplicate is not looked at.
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i]);
    if (!name || !SameName(*name, section)) {
      continue;
    }
    size_t end = i + 1;
    // Without another header the section runs to the end of the file, and end equals lines.size().
    while (end < lines.size() && !SectionOf(lines[end])) {
      ++end;
    }
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string>& lines, const SectionSpan& span,
                              std::string_view key) {
  // The first match wins here too. Comment lines need no special case: ";speed=5" has the key
  // ";speed", which does not match "speed".
  for (size_t i = span.header + 1; i < span.end; ++i) {
    const auto name = KeyOf(lines[i]);
    if (name && SameName(*name, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> LookUp(const char* section, const char* key, const char* file) {
  std::vector<std::string> lines;
  if (section == nullptr || key == nullptr || file == nullptr ||
      ReadLines(file, &lines) != EFileRead::Read) {
    return std::nullopt;
  }
  const auto span = FindSection(lines, section);
  if (!span) {
    return std::nullopt;
  }
  const auto index = FindKey(lines, *span, Trim(key));
  if (!index) {
    return std::nullopt;
  }
  const std::string_view line = lines[*index];
  // Splits at the first equals sign, so a value may contain more of them: path = "a=b" gives a=b.
  // Blanks go before quotes, which keeps blanks inside the quotes.
  return std::string(Unquote(Trim(line.substr(line.find('=') + 1))));
}

bool HasLineBreak(const char* text) {
  return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

// A null key removes the whole section and a null value removes the key; otherwise the entry is
// replaced or added. Removing something that is not there changes nothing.
void Edit(std::vector<std::string>* lines, const char* section, const char* key,
          const char* value) {
  // Looked up again for each edit, because an earlier edit in a batch may have shifted the line
  // indexes.
  auto span = FindSection(*lines, section);
  if (key == nullptr) {
    if (span) {
      lines->erase(lines->begin() + static_cast<ptrdiff_t>(span->header),
                   lines->begin() + static_cast<ptrdiff_t>(span->end));
    }
    return;
  }
  const std::string entry = std::string(Trim(key)) + "=" + (value != nullptr ? value : "");
  if (!span) {
    // A missing section is created at the end of the file, but only when there is a value to
    // store.
    if (value != nullptr) {
      std::string header(1, '[');
      header.append(Trim(section));
      header.push_back(']');
      lines->push_back(std::move(header));
      lines->push_back(entry);
    }
    return;
  }
  const auto index = FindKey(*lines, *span, Trim(key));
  if (index) {
    if (value != nullptr) {
      (*lines)[*index] = entry;
    } else {
      lines->erase(lines->begin() + static_cast<ptrdiff_t>(*index));
    }
    return;
  }
  if (value == nullptr) {
    return;
  }
  // After the section's last non-blank line, so a blank line before the next section stays.
  size_t at = span->end;
  while (at > span->header + 1 && Trim((*lines)[at - 1]).empty()) {
    --at;
  }
  lines->insert(lines->begin() + static_cast<ptrdiff_t>(at), entry);
}

}  // namespace

UINT GetPrivateProfileIntA(const char* section, const char* key, int def, const char* file) {
  const auto value = LookUp(section, key, file);
  if (!value) {
    // A negative default comes back in its unsigned form: -1 gives 4294967295.
    return static_cast<UINT>(def);
  }
  const char* p = value->c_str();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  // Unsigned, so too many digits wrap modulo 2^32 instead of overflowing a signed integer.
  uint32_t number = 0;
  while (*p >= '0' && *p <= '9') {
    number = number * 10 + static_cast<uint32_t>(*p - '0');
    ++p;
  }
  // "-5" gives 4294967291, which is -5 again once cast to int. Parsing stops at the first other
  // character, so "12ab" gives 12, and a value without digits gives 0 rather than the default.
  return negative ? 0u - number : number;
}

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                               char* buffer, DWORD size, const char* file) {
  if (buffer == nullptr || size == 0) {
    return 0;
  }
  const auto value = LookUp(section, key, file);
  const std::string text = value ? *value : std::string(Trim(def != nullptr ? def : ""));
  // Leaves room for the terminator: "hello" with size 4 stores "hel" and returns 3. The size check
  // above keeps size - 1 from wrapping.
  const size_t count = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

bool HasPrivateProfileSection(const char* section, const char* file) {
  std::vector<std::string> lines;
  return section != nullptr && file != nullptr && ReadLines(file, &lines) == EFileRead::Read &&
         FindSection(lines, section).has_value();
}

namespace {

// A line break inside a name or value would split into extra lines, and so into other keys or
// sections, when the file is next read. A null key or value passes, since it asks for a removal; a
// key of blanks alone does not.
bool IsWritable(const char* section, const char* key, const char* value) {
  return section != nullptr && !HasLineBreak(section) && !HasLineBreak(key) &&
         !HasLineBreak(value) && (key == nullptr || !Trim(key).empty());
}

// Reads the file, applies the edits and replaces it whole; the file is left as it was when it
// exists but cannot be read.
template <typename EditAll>
BOOL RewriteFile(const char* file, EditAll editAll) {
  std::vector<std::string> lines;
  // Missing is let through with an empty list, so the first write creates the file.
  if (ReadLines(file, &lines) == EFileRead::Failed) {
    return FALSE;
  }
  editAll(&lines);
  std::string text;
  // Each line gets CR LF, so a file with bare LF ends is converted by its first write.
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return WriteFileAtomic(file, text.data(), text.size()) ? TRUE : FALSE;
}

}  // namespace

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* file) {
  if (file == nullptr || !IsWritable(section, key, value)) {
    return FALSE;
  }
  return RewriteFile(file, [&](std::vector<std::string>* lines) {
    Edit(lines, section, key, value);
  });
}

BOOL WritePrivateProfileBatchA(const std::vector<PrivateProfileWrite>& writes, const char* file) {
  if (file == nullptr) {
    return FALSE;
  }
  // A null key makes Edit drop the whole section. For other writes both pointers are non-null, so
  // an empty value stores "key=" rather than removing the key.
  const auto key = [](const PrivateProfileWrite& write) {
    return write.bRemoveSection ? nullptr : write.key.c_str();
  };
  const auto value = [](const PrivateProfileWrite& write) {
    return write.bRemoveSection ? nullptr : write.value.c_str();
  };
  // The whole batch is checked before the file is touched; one unusable entry refuses them all.
  for (const PrivateProfileWrite& write : writes) {
    if (!IsWritable(write.section.c_str(), key(write), value(write))) {
      return FALSE;
    }
  }
  return RewriteFile(file, [&](std::vector<std::string>* lines) {
    // Applied in order within a single replacement of the file, so the last write to a key wins.
    for (const PrivateProfileWrite& write : writes) {
      Edit(lines, write.section.c_str(), key(write), value(write));
    }
  });
}
