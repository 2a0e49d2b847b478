/*
 * Loads the files that script commands name, tells their kind from the end of the name and records
 * the names used. ZnmReadFile calls LoadFile twice, first for the size and then for the bytes,
 * which go into the run's shared buffer or into one owned by the result. The used names form two
 * lists that ZnmUsedNames frees when it is destroyed.
 */
#include <cstring>
#include <new>

#include "foundation/rez/ZanRez.h"
#include "foundation/string/ZanAsciiCase.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZnmFiles.h"

namespace {

bool EndsWithNoCase(const char* name, const char* ending) {
  const size_t length = std::strlen(name);
  const size_t tail = std::strlen(ending);
  // At least one character must precede the ending, but it need not be a dot: "a.znm" and "aznm"
  // match "znm", while "znm" alone does not.
  return length >= tail + 1 && ZanAsciiEqualNoCase(name + length - tail, ending);
}

bool Contains(const ZnmNameNode* node, const char* name) {
  for (; node != nullptr; node = node->pNext) {
    if (ZanAsciiEqualNoCase(node->pName.get(), name)) {
      return true;
    }
  }
  return false;
}

void AddName(ZnmNameNode** head, ZnmNameNode** tail, const char* name) {
  // A name is listed once, whatever its case.
  if (name == nullptr || Contains(*head, name)) {
    return;
  }
  const size_t length = std::strlen(name) + 1;
  auto* node = new (std::nothrow) ZnmNameNode;
  if (node == nullptr) {
    // When memory runs out the name is dropped and the list stays as it was.
    return;
  }
  node->pName.reset(new (std::nothrow) char[length]);
  if (node->pName == nullptr) {
    delete node;
    return;
  }
  std::memcpy(node->pName.get(), name, length);
  // New names go in at the head, so the tail is set once, by the first name.
  node->pNext = *head;
  if (*head != nullptr) {
    (*head)->pPrev = node;
  } else {
    *tail = node;
  }
  *head = node;
}

void FreeList(ZnmNameNode* node) {
  while (node != nullptr) {
    // The link must be read before the node that holds it is deleted.
    ZnmNameNode* next = node->pNext;
    delete node;
    node = next;
  }
}

bool LoadOnce(CZanRez* rez, const char* name, uint8_t** buffer, int32_t* size, char* foundName) {
  char* found = foundName;
  int32_t foundLength = static_cast<int32_t>(ZanZnm::kLineCapacity);
  return rez->Load(name, buffer, size, foundName != nullptr ? &found : nullptr, &foundLength);
}

}  // namespace

ZnmUsedNames::~ZnmUsedNames() {
  FreeList(pTextHead);
  FreeList(pFileHead);
}

namespace ZanZnm {

bool MakeAnyTypeName(const char* name, char* out) {
  const size_t length = std::strlen(name);
  if (length == 0) {
    return false;
  }
  const char* dot = std::strrchr(name, '.');
  // A dot in first place does not start a type: "a.png" becomes "a.*", but ".cfg" becomes
  // ".cfg.*".
  const size_t kept = dot != nullptr && dot > name ? static_cast<size_t>(dot - name) : length;
  // The two added characters and the terminator must fit, so at most 1021 characters are kept.
  if (kept + 2 >= kLineCapacity) {
    return false;
  }
  std::memcpy(out, name, kept);
  std::memcpy(out + kept, ".*", 3);
  return true;
}

bool LoadFile(CZanRez* rez, const char* name, uint8_t** buffer, int32_t* size, char* foundName) {
  if (rez == nullptr || name == nullptr) {
    return false;
  }
  // A failed first try may have changed the size: the retry starts from what the caller gave.
  const int32_t given = size != nullptr ? *size : 0;
  if (LoadOnce(rez, name, buffer, size, foundName)) {
    return true;
  }
  char retry[kLineCapacity];
  if (!MakeAnyTypeName(name, retry)) {
    return false;
  }
  if (size != nullptr) {
    *size = given;
  }
  return LoadOnce(rez, retry, buffer, size, foundName);
}

bool IsZnmName(const char* name) { return name != nullptr && EndsWithNoCase(name, "znm"); }

uint32_t ImageTypeFromName(const char* name) {
  struct Ending {
    const char* text;
    uint32_t type;
  };
  static constexpr Ending kEndings[] = {{"jpg", CZanPicture::kTypeJpg},
                                        {"png", CZanPicture::kTypePng},
                                        {"tga", CZanPicture::kTypeTga},
                                        {"jp2", CZanPicture::kTypeJp2},
                                        {"pcx", CZanPicture::kTypePcx}};
  for (const Ending& e : kEndings) {
    if (name != nullptr && EndsWithNoCase(name, e.text)) {
      return e.type;
    }
  }
  return CZanPicture::kTypeUnknown;
}

void NoteUsedText(ZnmUsedNames* usedNames, const char* name) {
  if (usedNames != nullptr) {
    AddName(&usedNames->pTextHead, &usedNames->pTextTail, name);
  }
}

void NoteUsedFile(ZnmUsedNames* usedNames, const char* name) {
  if (usedNames != nullptr) {
    AddName(&usedNames->pFileHead, &usedNames->pFileTail, name);
  }
}

}  // namespace ZanZnm

bool ZnmReadFile(CZanRez* rez, const char* name, const ZnmContext& ctx, bool shared,
                 ZnmFileBytes* out) {
  int32_t size = 0;
  // Without a buffer this call only asks for the size; an empty file counts as a failure.
  if (!ZanZnm::LoadFile(rez, name, nullptr, &size, nullptr) || size <= 0) {
    return false;
  }
  uint8_t* buffer = nullptr;
  // There is one shared buffer, so the next shared read overwrites the bytes of the last. Nested
  // scripts, with a depth above 0, get memory of their own.
  if (shared && ctx.nDepth == 0 && ctx.pShared != nullptr &&
      static_cast<size_t>(size) <= ZanZnm::kSharedBufferSize) {
    if (ctx.pShared->pBuffer == nullptr) {
      // It is allocated at full size on first use, so that every later file within the limit fits.
      // If that fails, the owned buffer below takes over.
      ctx.pShared->pBuffer.reset(new (std::nothrow) uint8_t[ZanZnm::kSharedBufferSize]);
    }
    buffer = ctx.pShared->pBuffer.get();
  }
  if (buffer == nullptr) {
    out->pOwned.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    buffer = out->pOwned.get();
  }
  if (buffer == nullptr) {
    return false;
  }
  out->sFound[0] = '\0';
  uint8_t* target = buffer;
  // The bytes must have landed in the buffer chosen above, so a changed pointer counts as a
  // failure.
  if (!ZanZnm::LoadFile(rez, name, &target, &size, out->sFound) || target != buffer || size <= 0) {
    return false;
  }
  // A provider that names nothing found read the name asked for.
  if (out->sFound[0] == '\0') {
    // Appending to the empty string copies at most 1023 characters and always adds the terminator.
    std::strncat(out->sFound, name, ZanZnm::kLineCapacity - 1);
  }
  out->pData = buffer;
  out->nSize = size;
  return true;
}
