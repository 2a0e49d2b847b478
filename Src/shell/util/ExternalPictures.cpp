/*
 * Turns a picture name into a path in the program's folder and loads that file as a page's
 * texture. For a refused name ExternalPicturePath gives an empty path, which LoadPageFromFile
 * turns down before it touches the page. The name check guards the name-based calls;
 * LoadPageFromFile itself takes whatever path it is given.
 */
#include "shell/util/ExternalPictures.h"

#include "app/kel/Page.h"
#include "app/kel/ZanKel.h"
#include "shell/common/GameGlobals.h"
#include "graphics/tex/ZanTexMgr.h"
#include "shell/util/ShellLinks.h"
#include "shell/common/ShellLog.h"

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  for (const char c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

std::string ExternalPicturePath(const std::string& name) {
  if (!IsPlainFileName(name)) {
    LogPrintf("Picture name \"%s\" is not a plain file name; skipped\n", name.c_str());
    return {};
  }
  return g_sExePath + name;
}

bool ExternalPictureExists(const std::string& name) {
  return IsPlainFileName(name) && FileExists((g_sExePath + name).c_str());
}

bool LoadPageFromFile(CVirtPage* page, const std::string& path) {
  if (page == nullptr || path.empty() || !FileExists(path.c_str())) {
    return false;
  }
  CZanTexMgr* mgr = page->m_pKel != nullptr ? page->m_pKel->GetTexMgr() : nullptr;
  CZanTex* tex = mgr != nullptr ? mgr->CreateTexFromFile(path.c_str(), 0, 0) : nullptr;
  if (tex == nullptr) {
    LogPrintf("Picture %s could not be loaded\n", path.c_str());
    return false;
  }
  // The old texture goes only once its replacement exists, so a failed load changes nothing.
  if (page->m_pTex != nullptr) {
    mgr->ReleaseTex(page->m_pTex);
  }
  page->m_pTex = tex;
  return true;
}

bool LoadExternalPicture(CVirtPage* page, const std::string& name) {
  // An empty name returns here without the log line ExternalPicturePath would write.
  if (name.empty()) {
    return false;
  }
  return LoadPageFromFile(page, ExternalPicturePath(name));
}
