#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "graphics/text/ZanText.h"

// The archive the image-script tests and their fuzz target run over, written by the project's
// archive writer: small pictures of known pixels under "ART/", scripts that nest, draw
// themselves or fan out, a script for the texture loader, a JPEG reachable only through the
// any-type retry, a damaged PNG, a PNG past the shared file buffer, the box font under "FONTS/",
// and an info database of "font", "text_defaults" and "text" records.
namespace znmfix {

std::vector<uint8_t> Archive();
std::string InfoText();

// An archive opened over Archive(), its provider, the info database and a text system over both.
class World {
public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  bool IsReady() const { return m_bReady; }
  CZanRezMgr* Mgr() { return &m_Mgr; }
  CZanRez* Rez() { return &m_Rez; }
  CZanText* Text() { return &m_Text; }
  CZanInfo& Info() { return m_Info; }

private:
  std::vector<uint8_t> m_Archive;
  CZanRezMgr m_Mgr;
  CZanRezWrapRezMgr m_Rez;
  CZanInfo m_Info;
  CZanText m_Text;
  bool m_bReady = false;
};

}  // namespace znmfix
