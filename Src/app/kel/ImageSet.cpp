/*
 * Holds the numbered frames of one image set: an array of images with the lowest and highest frame
 * number used. The add calls all go through Add, which makes the image first and stores it only on
 * success. Folder loads take the frame number from the item name and pass over items marked lazy;
 * LoadLazyImage fetches one of those later by number. Restore and reload walk the folder again and
 * match its items to the frames already held.
 */
#include "app/kel/ImageSet.h"

#include <algorithm>
#include <cstring>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/KelFindByName.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinQueue.h"

ZAN_DEFINE_CLASS_NAME(CImageSet, "CImageSet")

namespace {

// The marker may stand anywhere in the name, but only in all lower or all upper case: FACE_IL03 is
// lazy with frame 3, FACE_Il03 is not lazy.
bool HasLazyMarker(const std::string& name) {
  for (const char* marker : {"-il", "-IL", "_il", "_IL"}) {
    if (name.find(marker) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Lets the system see that the program is alive during long restores, at most every 500 ms;
// nothing is taken from the queue.
void PumpMessages() {
  static uint32_t s_nLastPump = 0;
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to 100 it
  // gives 356, so no pump yet.
  if (now - s_nLastPump >= 500) {
    MSG msg{};
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    s_nLastPump = now;
  }
}

// visit answers false to end the whole walk, not just the current type. Items come in the tables'
// order, so callers must not rely on rising frame numbers.
template <class Visit>
void ForEachItem(CZanRezDir* dir, Visit visit) {
  for (CZanRezType* type = dir->GetFirstType(); type != nullptr; type = type->GetNextInHash()) {
    for (CZanRezItem* item = type->GetFirstItem(); item != nullptr; item = item->GetNextInHash()) {
      if (!visit(item)) {
        return;
      }
    }
  }
}

}  // namespace

int32_t KelFrameNumber(std::string_view name) {
  const size_t first = name.find_first_of("0123456789");
  if (first == std::string_view::npos) {
    return 0;
  }
  int32_t number = 0;
  for (size_t i = first; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    // The cap keeps the sum within int32_t however many digits follow, since 99999 * 10 + 9 is
    // 999999. A123456 reaches 12345, is then cut to 99999 and answers -1; IMG2_10 gives 2, as the
    // run ends at the underscore.
    number = std::min(number * 10 + (name[i] - '0'), CImageSet::kEmptyMin);
  }
  return number > CImageSet::kMaxFrame ? -1 : number;
}

bool KelIsImageItem(const CZanRezItem* item) {
  static const uint32_t* const s_Codes = [] {
    static uint32_t codes[4] = {};
    const char* names[4] = {"ZNM", "JP2", "JPG", "PNG"};
    for (int i = 0; i < 4; ++i) {
      ZanRezPackType(names[i], 3, &codes[i]);
    }
    return codes;
  }();
  const uint32_t code = item->GetTypeCode();
  return std::find(s_Codes, s_Codes + 4, code) != s_Codes + 4;
}

CImageSet::~CImageSet() {
  CDynamicMgr::ForgetImageSetEverywhere(this);
  CImageSet::Free();
}

void CImageSet::DeleteAllImages() {
  for (int32_t i = 0; i < m_Images.GetCount(); ++i) {
    if (CZanObject* image = m_Images.TakeAt(i, false)) {
      image->Release();
      delete static_cast<CImage*>(image);
    }
  }
  // Resetting the size and the bounds makes IsEmpty true and lets no index pass InRange, since
  // none is both at least 99999 and at most 0.
  m_Images.Resize(0);
  m_nMinIndex = kEmptyMin;
  m_nMaxIndex = 0;
}

void CImageSet::Free() {
  DeleteAllImages();
  m_Key.Clear();
}

bool CImageSet::SetName(const char* name) {
  const char* text = name != nullptr ? name : "";
  // m_szName keeps at most 63 characters and a closing zero, while KelSetNameKey gets the whole
  // text; look sets up by the key, not by m_szName.
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(kNameSize - 1));
  std::memcpy(m_szName, text, length);
  m_szName[length] = 0;
  KelSetNameKey(&m_Key, text);
  m_bLazy = false;
  return true;
}

CImage* CImageSet::Slot(int32_t index, bool grow) {
  const int32_t i = std::max(index, 0);
  if (grow && i >= m_Images.GetCount()) {
    m_Images.SetSize(i + 1);
  }
  return static_cast<CImage*>(m_Images.GetAt(i));
}

CImage* CImageSet::GetImage(int32_t index) { return InRange(index) ? Slot(index, false) : nullptr; }

// The range test comes first, so a wild index cannot grow the array: with frames 3 to 7, index 500
// gives null and no new slots.
CImage* CImageSet::FrameLookup(int32_t index) {
  return InRange(index) ? Slot(index, true) : nullptr;
}

int32_t CImageSet::CountImages() {
  int32_t count = 0;
  for (int32_t i = std::max(m_nMinIndex, 0); i <= m_nMaxIndex && i < m_Images.GetCount(); ++i) {
    count += m_Images.GetAt(i) != nullptr ? 1 : 0;
  }
  return count;
}

CImage* CImageSet::GetFirstImage() {
  return static_cast<CImage*>(m_Images.GetAt(std::max(m_nMinIndex, 0)));
}

void CImageSet::SetImage(int32_t index, CImage* image) {
  m_Images.SetAt(image, std::max(index, 0));
  m_nMinIndex = std::min(m_nMinIndex, index);
  m_nMaxIndex = std::max(m_nMaxIndex, index);
}

template <class Create>
CImage* CImageSet::Add(int32_t index, Create create) {
  // Two names can give one number: of PIECE7 and PIECE07 the item met first keeps frame 7 and the
  // other is refused.
  if (index > kMaxFrame || (index < m_Images.GetCount() && Slot(index, false) != nullptr)) {
    return nullptr;
  }
  auto* image = new CImage(m_pKel, index);
  if (!create(image)) {
    delete image;
    return nullptr;
  }
  // Storing comes last, so a failed create does not grow the array; the manager relies on that
  // when it drops sets that are still empty.
  SetImage(index, image);
  return image;
}

CImage* CImageSet::AddEmptyImage(int32_t width, int32_t height, int32_t index, uint8_t alpha) {
  return Add(index, [&](CImage* image) { return image->CreateEmpty(width, height, alpha); });
}

CImage* CImageSet::AddImageFromMemoryByte(const uint8_t* data, CZanTexLoader* loader,
                                          int32_t index, uint8_t value) {
  return Add(index,
             [&](CImage* image) { return image->CreateFromMemory(data, loader, value, 1); });
}

CImage* CImageSet::AddImageFromFile(const char* path, int32_t index, uint8_t flag) {
  return Add(index, [&](CImage* image) { return image->CreateFromFile(path, flag); });
}

CImage* CImageSet::AddImageFromRezItem(CZanRezItem* item, int32_t index, uint8_t flag) {
  return Add(index, [&](CImage* image) { return image->CreateFromRezItem(item, flag); });
}

CImage* CImageSet::AddImageFromMemory(const uint8_t* data, CZanTexLoader* loader, uint32_t size,
                                      int32_t index, uint8_t flag) {
  return Add(index,
             [&](CImage* image) { return image->CreateFromMemory(data, loader, size, flag); });
}

int32_t CImageSet::LoadFromRezDir(CZanRezDir* dir) {
  if (dir == nullptr) {
    return 0;
  }
  // Zero flags without a root also keep the progress code below from touching a null m_pKel.
  const uint32_t flags = m_pKel != nullptr ? m_pKel->m_dwFlags : 0;
  int32_t count = 0;
  ForEachItem(dir, [&](CZanRezItem* item) {
    const int32_t frame = KelFrameNumber(item->GetName());
    if (frame < 0) {
      return true;
    }
    if ((flags & CZanKel::kFlagIgnoreLazy) == 0 && HasLazyMarker(item->GetName())) {
      m_bLazy = true;
      return true;
    }
    if (AddImageFromRezItem(item, frame, 1) != nullptr) {
      ++count;
      if ((flags & CZanKel::kFlagProgressPerImage) != 0 && m_pKel->m_pfnLoadProgress != nullptr) {
        m_pKel->m_pLoadItem = item;
        m_pKel->m_pfnLoadProgress(m_pKel);
      }
    }
    // With the one-image flag the walk goes on until an image was really added; refused items do
    // not end it.
    return (flags & CZanKel::kFlagOneImagePerSet) == 0 || count == 0;
  });
  return count;
}

CImage* CImageSet::LoadIndexFromRezDir(CZanRezDir* dir, int32_t index, uint8_t flag) {
  if (dir == nullptr) {
    return nullptr;
  }
  CImage* added = nullptr;
  ForEachItem(dir, [&](CZanRezItem* item) {
    // The lazy marker is not tested here, which is how LoadLazyImage gets at the items
    // LoadFromRezDir left out. The first match ends the walk even when its image cannot be made.
    if (!KelIsImageItem(item) || KelFrameNumber(item->GetName()) != index) {
      return true;
    }
    added = AddImageFromRezItem(item, index, flag);
    return false;
  });
  return added;
}

CImage* CImageSet::LoadLazyImage(int32_t index, CZanRezMgr* rezMgr, const char* folderPath) {
  if (rezMgr == nullptr || folderPath == nullptr) {
    return nullptr;
  }
  if (CImage* image = GetImage(index)) {
    return image;
  }
  CZanRezDir* root = rezMgr->GetRoot();
  CZanRezDir* dir = root != nullptr ? root->FindDir(folderPath) : nullptr;
  return LoadIndexFromRezDir(dir, index, 1);
}

// Runs step on the image items whose frame the set holds and answers how many went well, or -1.
// Frames made by AddEmptyImage are expected too: five frames with only four matching items give
// -1. Items without a loaded frame, such as lazy ones not fetched yet, are passed over, so an
// empty set gives 0.
template <class Step>
int32_t CImageSet::DeviceLossPass(CZanRezDir* dir, Step step) {
  if (dir == nullptr) {
    return -1;
  }
  const int32_t expected = CountImages();
  const bool pump = m_pKel != nullptr && (m_pKel->m_dwFlags & CZanKel::kFlagPumpMessages) != 0;
  int32_t count = 0;
  bool failed = false;
  ForEachItem(dir, [&](CZanRezItem* item) {
    if (!KelIsImageItem(item)) {
      return true;
    }
    const int32_t frame = KelFrameNumber(item->GetName());
    if (frame < 0 || GetImage(frame) == nullptr) {
      return true;
    }
    if (!step(item, frame)) {
      failed = true;
      return false;
    }
    ++count;
    if (pump) {
      PumpMessages();
    }
    return true;
  });
  return failed || count < expected ? -1 : count;
}

// CImage answers true to a restore without reading the item, so for plain images this only checks
// that the folder has enough items matching the loaded frames.
int32_t CImageSet::RestoreFromRezDir(CZanRezDir* dir) {
  return DeviceLossPass(dir, [this](CZanRezItem* item, int32_t frame) {
    return RestoreImageFromRezItem(item, frame, 1);
  });
}

int32_t CImageSet::ReloadFromRezDir(CZanRezDir* dir) {
  return DeviceLossPass(dir, [this](CZanRezItem* item, int32_t frame) {
    return ReloadImageFromRezItem(item, frame, 1);
  });
}

bool CImageSet::RestoreImageFromFile(const char* path, int32_t index, uint8_t flag) {
  CImage* image = GetImage(index);
  return image != nullptr && image->RestoreFromFile(path, flag);
}

bool CImageSet::RestoreImageFromRezItem(CZanRezItem* item, int32_t index, uint8_t flag) {
  CImage* image = GetImage(index);
  return image != nullptr && image->RestoreFromRezItem(item, flag);
}

// Textures here survive the device, so a reload gives the old texture back before making the
// new one rather than leaving it with the texture manager for the rest of the run.
bool CImageSet::ReloadImageFromFile(const char* path, int32_t index, uint8_t flag) {
  CImage* image = GetImage(index);
  return image != nullptr && image->ReloadFromFile(path, flag);
}

// Only a frame already held is reloaded; an empty one answers false and is not filled.
bool CImageSet::ReloadImageFromRezItem(CZanRezItem* item, int32_t index, uint8_t flag) {
  CImage* image = GetImage(index);
  return image != nullptr && image->ReloadFromRezItem(item, flag);
}
