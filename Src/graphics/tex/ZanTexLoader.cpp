/*
 * Turns encoded image bytes from a file, a resource path or a resource item into a texture. The
 * load methods differ only in how they obtain and free the bytes; they meet in LoadTex, which
 * calls the subclass's Decode, picks a format, then has the texture create itself and copy the
 * picture. File names first pass through a lookup that tolerates backslashes and wrong case. Init
 * must have succeeded before LoadTex or the decode helpers do any work.
 */
#include "graphics/tex/ZanTexLoader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/rez/ZanRez.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanString.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgr.h"
#include "platform/file/FileSystem.h"

ZAN_DEFINE_CLASS_NAME(CZanTexLoader, "CZanTexLoader")

namespace {

// The path's parts between slashes; a trailing slash gives a last, empty part.
std::vector<std::string> PartsOf(const std::string& path) {
  // "/a//b/" gives "a", "b" and "": runs of slashes count as one and the leading slash is dropped.
  std::vector<std::string> parts;
  size_t start = path.find_first_not_of('/');
  while (start != std::string::npos) {
    const size_t stop = path.find('/', start);
    parts.push_back(path.substr(start, stop - start));
    start = stop == std::string::npos ? stop : path.find_first_not_of('/', stop);
    if (stop != std::string::npos && start == std::string::npos) {
      parts.emplace_back();
    }
  }
  return parts;
}

// An empty folder adds no slash, so a relative path stays relative; "/" and "a" give "/a", "x" and
// "a" give "x/a".
std::string Joined(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The entry of the folder whose name matches the part case-blind, first in the folder's order.
bool FindInFolder(const std::string& folder, const std::string& part, std::string* name) {
  std::vector<std::string> names;
  ListFolder(folder.empty() ? std::string(".") : folder, &names);
  for (std::string& candidate : names) {
    if (ZanAsciiEqualNoCase(candidate, part)) {
      *name = std::move(candidate);
      return true;
    }
  }
  return false;
}

// The path with its parts matched case-blind where the exact name is missing; the path as
// written when some part matches nothing.
std::string FindCaseBlind(const std::string& path) {
  if (PathExists(path)) {
    return path;
  }
  // PartsOf drops the leading slash, so an absolute path has to get it back here.
  std::string found = !path.empty() && path.front() == '/' ? "/" : "";
  // With "data/Tex/a.PNG" on disk, "Data/Tex/A.png" grows as "data", "data/Tex", "data/Tex/a.PNG".
  // An exact name wins over a case-blind one, and a part once chosen is not tried again.
  for (const std::string& part : PartsOf(path)) {
    const std::string exact = Joined(found, part);
    std::string name;
    if (PathExists(exact)) {
      found = exact;
    } else if (FindInFolder(found, part, &name)) {
      found = Joined(found, name);
    } else {
      return path;
    }
  }
  return found;
}

std::string Utf8Of(const CZanString* text) {
  // Four bytes is the longest UTF-8 form of a character, and one more holds the terminator: 3
  // characters get 13 bytes. The resize below cuts the string at the first zero byte.
  std::string out(static_cast<size_t>(text->GetLength()) * 4 + 1, '\0');
  text->GetUtf8(out.data(), static_cast<int32_t>(out.size()));
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

}  // namespace

bool ZanTexReadFile(const char* path, uint8_t** data, uint32_t* size) {
  if (path == nullptr || data == nullptr || size == nullptr) {
    return false;
  }
  *data = nullptr;
  std::string name(path);
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::string found = FindCaseBlind(name);
  // A file whose size cannot be had counts as length 0 and fails together with empty ones.
  const uint64_t length = RegularFileSize(found).value_or(0);
  // The size is reported in 32 bits, so longer files are refused rather than cut short.
  if (length == 0 || length > UINT32_MAX) {
    return false;
  }
  auto bytes = std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
  // A short read is a failure; the smart pointer then frees the buffer, and size keeps the
  // caller's value.
  if (!bytes || ReadRegularFile(found, bytes.get(), static_cast<size_t>(length)) != length) {
    return false;
  }
  *size = static_cast<uint32_t>(length);
  *data = bytes.release();
  return true;
}

bool ZanTexReadFileStr(const CZanString* path, uint8_t** data, uint32_t* size) {
  // The null test comes first because Utf8Of uses the pointer unchecked.
  return path != nullptr && ZanTexReadFile(Utf8Of(path).c_str(), data, size);
}

bool ZanTexGetExtension(CZanString* out, const CZanString* path) {
  if (out == nullptr) {
    return false;
  }
  // Cleared before the path is tested, so a null path also leaves out empty.
  out->Clear();
  if (path == nullptr) {
    return false;
  }
  const int32_t dot = path->ReverseFindChar(U'.', kZanEnd, 0);
  // The dot stays in the result: "a.png" gives ".png", the form GetExtension uses in the loaders,
  // while ".png" alone gives an empty text.
  if (dot > 0) {
    path->Substring(dot, kZanEnd, out);
  }
  return true;
}

bool CZanTexLoader::Init(CZanTexMgr* mgr) {
  // A second Init fails and keeps the first manager until Term clears the flag.
  if (m_bInit || mgr == nullptr) {
    return false;
  }
  m_pMgr = mgr;
  m_bInit = true;
  return true;
}

bool CZanTexLoader::DecodePicture(CZanPicture** image, const uint8_t* data, uint32_t size,
                                  uint32_t type) {
  // The caller supplies the picture object; it is decoded into, not created here.
  if (!m_bInit || image == nullptr || *image == nullptr || data == nullptr || size == 0) {
    return false;
  }
  return (*image)->Decode(data, size, type);
}

bool CZanTexLoader::DecodeFileToImage(CZanPicture** image, const char* path) {
  if (!m_bInit || image == nullptr || *image == nullptr || path == nullptr) {
    return false;
  }
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!ZanTexReadFile(path, &data, &size)) {
    return false;
  }
  // Takes over the new[] buffer, so it is freed whether or not the decode succeeds.
  const std::unique_ptr<uint8_t[]> owned(data);
  return Decode(image, data, size);
}

bool CZanTexLoader::DecodeFileToImageStr(CZanPicture** image, const CZanString* path) {
  return path != nullptr && DecodeFileToImage(image, Utf8Of(path).c_str());
}

bool CZanTexLoader::LoadTex(CZanTex** tex, const uint8_t* data, uint32_t size, int format,
                            uint32_t flags) {
  if (!m_bInit || tex == nullptr || *tex == nullptr || data == nullptr || size == 0) {
    return false;
  }
  CZanPicture picture;
  CZanPicture* image = &picture;
  // Decoding comes before the texture is touched, so undecodable data leaves its present content
  // alone.
  if (!Decode(&image, data, size)) {
    return false;
  }
  if (format == 0 || format == -1) {
    format = picture.AlphaIsValid() ? CZanTex::kFormatA8R8G8B8 : CZanTex::kFormatX8R8G8B8;
  }
  // Create lets go of the texture's old content, so a failure from here on does not bring it back.
  if (!(*tex)->Create(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()),
                      format, flags)) {
    return false;
  }
  return (*tex)->CopyFromImage(&picture);
}

bool CZanTexLoader::LoadTexFromFile(CZanTex** tex, const char* path, int format, uint32_t flags) {
  if (!m_bInit || tex == nullptr || path == nullptr) {
    return false;
  }
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (!ZanTexReadFile(path, &data, &size)) {
    return false;
  }
  // The bytes need to live only until LoadTex returns, since the texture takes its pixels from the
  // decoded picture.
  const std::unique_ptr<uint8_t[]> owned(data);
  return LoadTex(tex, data, size, format, 0);
}

bool CZanTexLoader::LoadTexFromFileStr(CZanTex** tex, const CZanString* path, int format,
                                       uint32_t flags) {
  return path != nullptr && LoadTexFromFile(tex, Utf8Of(path).c_str(), format, flags);
}

bool CZanTexLoader::LoadTexFromRezPath(CZanTex** tex, CZanRez* rez, const char* path, int format,
                                       uint32_t flags) {
  if (path == nullptr) {
    return false;
  }
  if (rez == nullptr) {
    rez = m_pMgr != nullptr ? m_pMgr->m_pRez : nullptr;
  }
  if (rez == nullptr || tex == nullptr) {
    return false;
  }
  uint8_t* data = nullptr;
  // Starting from null and -1 lets the test below refuse a load that reports success without
  // delivering bytes.
  int32_t size = -1;
  if (!rez->Load(path, &data, &size, nullptr, nullptr)) {
    return false;
  }
  // Frees with delete[], so the buffer from Load has to come from new uint8_t[].
  const std::unique_ptr<uint8_t[]> owned(data);
  // The size is checked to be at least 1 before the cast, which would turn -1 into 4294967295.
  return data != nullptr && size >= 1 &&
         LoadTex(tex, data, static_cast<uint32_t>(size), format, flags);
}

bool CZanTexLoader::LoadTexFromRezPathStr(CZanTex** tex, CZanRez* rez, const CZanString* path,
                                          int format, uint32_t flags) {
  return path != nullptr && LoadTexFromRezPath(tex, rez, Utf8Of(path).c_str(), format, flags);
}

bool CZanTexLoader::LoadTexFromRezItem(CZanTex** tex, CZanRezItem* item, int format,
                                       uint32_t flags) {
  if (item == nullptr || tex == nullptr || item->GetSize() == 0) {
    return false;
  }
  // These bytes stay with the item, so they are given back through FreeData instead of being
  // deleted here.
  const uint8_t* data = item->Load();
  if (data == nullptr) {
    return false;
  }
  const bool loaded = LoadTex(tex, data, item->GetSize(), format, flags);
  // Must follow LoadTex, which still reads the bytes.
  item->FreeData();
  return loaded;
}
