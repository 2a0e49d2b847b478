/*
 * Runs a script: the header is checked, then each line's first word is looked up in a table and
 * its command called with the rest of the line. The result is the number of lines carried out, or
 * an error code. ZnmLoadPicture closes the circle: a command that loads a picture may name another
 * script, which is run into that picture with the same context one level deeper. The counter that
 * limits such nested runs belongs to the outermost RunScript call and is shared through
 * ctx.pShared.
 */
#include <cstring>

#include "foundation/string/ZanAsciiCase.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZnmFiles.h"

namespace ZanZnm {

namespace {

struct Entry {
  const char* keyword;
  Command command;
};

// Tried in this order; synonyms stand beside each other.
constexpr Entry kCommands[] = {
    {"startsize", CmdStartSize},
    {"startimage", CmdStartImage},
    {"draw", CmdDraw},
    {"drawtrans", CmdDrawTrans},
    {"drawaltmask", CmdDrawAltMask},
    {"fill", CmdFill},
    {"setifcolorandonedge", CmdSetIfColorAndOnEdge},
    {"setifcolorandnearcolor", CmdSetIfColorAndNearColor},
    {"rotateleft", CmdRotateLeft},
    {"rotateright", CmdRotateRight},
    {"rotate180", CmdRotate180},
    {"flip", CmdFlip},
    {"flipy", CmdFlip},
    {"mirror", CmdMirror},
    {"flipx", CmdMirror},
    {"flipinregion", CmdFlipInRegion},
    {"flipyinregion", CmdFlipInRegion},
    {"mirrorinregion", CmdMirrorInRegion},
    {"flipxinregion", CmdMirrorInRegion},
    {"setifcolor", CmdSetIfColor},
    {"setifnotcolor", CmdSetIfNotColor},
    {"text", CmdText},
    {"textallimg", CmdTextAllImg},
    {"texttrans", CmdTextTrans},
    {"textallimgtrans", CmdTextAllImgTrans},
    {"textraw", CmdTextRaw},
    {"textallimgraw", CmdTextAllImgRaw},
    {"recolorrange", CmdRecolorRange},
    {"resample", CmdResample},
    {"resamplepercent", CmdResamplePercent},
    {"translate", CmdTranslate},
    {"rotate", CmdRotate},
    {"createmask", CmdCreateMask},
    {"fillmask", CmdFillMask},
    {"setmaskifcolor", CmdSetMaskIfColor},
    {"light", CmdLight},
    {"gamma", CmdGamma},
    {"computemaskfromcolor", CmdComputeMaskFromColor},
    {"grayscale", CmdGrayscale},
    {"greyscale", CmdGrayscale},
    {"filter3", CmdFilter3},
    {"outline", CmdOutline},
    {"maketransparent", CmdMakeTransparent},
};

Command FindCommand(const char* keyword) {
  for (const Entry& e : kCommands) {
    if (ZanAsciiEqualNoCase(keyword, e.keyword)) {
      return e.command;
    }
  }
  return nullptr;
}

bool IsStart(Command command) { return command == CmdStartSize || command == CmdStartImage; }

// The count also serves as state: while it is 0, only a start command is accepted, and after that
// a start command is an error. An unknown word on the first line therefore gives kErrNoStart, not
// kErrUnknown.
int32_t RunCommands(CZanRez* rez, const uint8_t* data, size_t size, size_t pos, CZanPicture* canvas,
                    const ZnmContext& ctx) {
  int32_t count = 0;
  char line[kLineCapacity];
  char keyword[kLineCapacity];
  while (ReadLine(data, size, &pos, line)) {
    size_t at = 0;
    if (!ReadToken(line, &at, keyword)) {
      continue;
    }
    const Command command = FindCommand(keyword);
    if (IsStart(command)) {
      if (count > 0) {
        return kErrLateStart;
      }
      if (!command(rez, canvas, line, at, ctx)) {
        return command == CmdStartSize ? kErrStartSize : kErrStartImage;
      }
    } else if (count == 0) {
      return kErrNoStart;
    } else if (command == nullptr) {
      // A textraw line without a text object is skipped but still counted.
      return kErrUnknown;
    } else if (command != CmdTextRaw || ctx.pText != nullptr) {
      // The result is dropped on purpose of the loop's rules: only a failed start ends the script,
      // while any other failed command is passed over and counted.
      command(rez, canvas, line, at, ctx);
    }
    ++count;
  }
  return count;
}

int32_t Run(CZanRez* rez, const uint8_t* data, size_t size, CZanPicture* canvas,
            const ZnmContext& ctx) {
  // The length test has to precede the comparisons, which read the first seven bytes. A script
  // begins with ZNM 1.0, and the rest of that line is ignored.
  if (data == nullptr || size < 8 || canvas == nullptr || std::memcmp(data, "ZNM ", 4) != 0) {
    return kErrFormat;
  }
  if (std::memcmp(data + 4, "1.0", 3) != 0) {
    return kErrVersion;
  }
  size_t pos = 0;
  if (!SkipLine(data, size, &pos)) {
    return kErrFormat;
  }
  return RunCommands(rez, data, size, pos, canvas, ctx);
}

}  // namespace

int32_t RunScript(CZanRez* rez, const uint8_t* data, size_t size, CZanPicture* canvas,
                  uint32_t imageType, uint32_t bpp, CZanText* text, ZnmUsedNames* usedNames,
                  int32_t depth) {
  // Lives on the stack for the whole run; nested contexts copy only the pointer to it.
  ZnmRunShared shared;
  const ZnmContext ctx{usedNames, imageType, bpp, text, depth, &shared};
  return Run(rez, data, size, canvas, ctx);
}

}  // namespace ZanZnm

bool ZnmLoadPicture(CZanRez* rez, const char* name, const ZnmContext& ctx, ZnmFileKind kind,
                    bool shared, CZanPicture* picture) {
  ZnmFileBytes file;
  if (!ZnmReadFile(rez, name, ctx, shared, &file)) {
    return false;
  }
  // The old picture is dropped only after the file has been read, so a file that cannot be read
  // leaves it untouched.
  picture->Destroy();
  if (ZanZnm::IsZnmName(file.sFound)) {
    // A script is accepted only where the caller allows any kind of file. With a maximum depth of
    // 3, a context at depth 2 may start one more script and one at depth 3 may not.
    if (kind != ZnmFileKind::Any || ctx.nDepth + 1 > g_ZnmLimits.nMaxDepth ||
        ctx.pShared == nullptr || ctx.pShared->nNestedRuns >= g_ZnmLimits.nMaxNestedRuns) {
      return false;
    }
    // Never lowered again, so it limits the nested runs of the whole script in total, not just
    // those open at once. This bounds scripts that load many others side by side.
    ++ctx.pShared->nNestedRuns;
    // A copy, so that the caller's own depth stays unchanged for its next lines.
    ZnmContext inner = ctx;
    inner.nDepth = ctx.nDepth + 1;
    return ZanZnm::Run(rez, file.pData, static_cast<size_t>(file.nSize), picture, inner) >= 0;
  }
  const uint32_t type = ZanZnm::ImageTypeFromName(file.sFound);
  return type != CZanPicture::kTypeUnknown &&
         picture->Decode(file.pData, static_cast<size_t>(file.nSize), type);
}
