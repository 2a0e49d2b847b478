/*
 * Checks how the texture manager finds a loader by file extension and builds textures from plain
 * colours, files, memory blocks and pictures. Small PNGs are encoded on the spot, saved into a
 * scratch folder when a path is needed, and handed to the manager. The result is judged by its
 * format, by single pixels and by the number of entries in m_Textures. Loaders and textures are
 * reference counted, so some tests take an extra reference to look at an object after the manager
 * has let go of it.
 */
#include "graphics/tex/ZanTexMgr.h"

#include <filesystem>
#include <vector>

#include "graphics/GfxTestFixture.h"
#include "foundation/string/ZanString.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPngWriter.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLoader.h"
#include "graphics/tex/ZanTexLoaderJPG.h"

namespace {

class TexMgrTest : public GfxTest {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    // The test's name is part of the path, so tests of this suite running side by side do not
    // remove each other's files in TearDown.
    m_Dir =
        std::filesystem::temp_directory_path() /
        ("texmgr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(m_Dir / "Art");
  }
  void TearDown() override {
    std::filesystem::remove_all(m_Dir);
    GfxTest::TearDown();
  }
  // A 3x2 PNG, with half-transparent alpha when asked.
  static std::vector<uint8_t> Png(bool alpha) {
    const uint32_t pixels[6] = {0x80ff0000, 0x8000ff00, 0x800000ff,
                                0x80ffffff, 0x80000000, 0x80123456};
    std::vector<uint8_t> bytes;
    // The 12 is the length of one row, 3 pixels of 4 bytes. Pixel (x, y) is entry y * 3 + x, so
    // (2, 1) is 0x80123456.
    EXPECT_TRUE(CZanPngWriter::WriteArgb(pixels, 3, 2, 12, alpha, bytes));
    return bytes;
  }
  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = (m_Dir / name).string();
    EXPECT_TRUE(CZanPngWriter::SaveFile(path.c_str(), bytes));
    return path;
  }
  std::filesystem::path m_Dir;
};

TEST_F(TexMgrTest, LoadersAreFoundByExtensionWithoutCase) {
  struct Case {
    const char* ext;
    const char* found;
  };
  // Upper and lower case find the same loader, but the dot belongs to the key: "png" finds
  // nothing.
  const Case cases[] = {{".png", ".png"}, {".PNG", ".png"}, {".Jpg", ".jpg"}, {".jp2", ".jp2"},
                        {".znm", ".znm"}, {"png", nullptr},   {".gif", nullptr}};
  for (const Case& c : cases) {
    CZanTexLoader* loader = TexMgr()->FindLoader(c.ext);
    ASSERT_EQ(loader != nullptr, c.found != nullptr) << c.ext;
    if (loader != nullptr) {
      EXPECT_STREQ(loader->GetExtension(), c.found);
    }
  }
  const CZanString upper(".JP2");
  EXPECT_NE(TexMgr()->FindLoaderStr(&upper), nullptr);
  CZanTexLoaderJPG second;
  // The extension .jpg is already taken, so the count stays at 4: .png, .jpg, .jp2 and .znm.
  EXPECT_FALSE(TexMgr()->AddLoaderUnique(&second));
  EXPECT_EQ(TexMgr()->m_Loaders.GetCount(), 4);
  // A refused loader handed over loses only the reference it came with.
  auto* shared = new CZanTexLoaderJPG();
  // Without this extra reference the refusal below would leave no object for the GetExtension
  // call.
  shared->AddRef();
  EXPECT_FALSE(TexMgr()->AddLoader(shared));
  EXPECT_STREQ(shared->GetExtension(), ".jpg");
  shared->Release();
  EXPECT_EQ(TexMgr()->m_Loaders.GetCount(), 4);
  TexMgr()->FreeAll();
  EXPECT_EQ(TexMgr()->m_Loaders.GetCount(), 0);
  EXPECT_EQ(TexMgr()->FindLoader(".png"), nullptr);
}

TEST_F(TexMgrTest, EmptyAndSolidTextures) {
  EXPECT_EQ(TexMgr()->CreateEmptyTex(0, 16, 1, 0), nullptr);
  EXPECT_EQ(TexMgr()->CreateEmptyTex(16, 16, 0, 0), nullptr);
  // Formats 1 and 2 are the ones accepted here. A solid texture has no source to choose a format
  // from, so -1 is refused, while CreateTexFromFile takes it.
  EXPECT_EQ(TexMgr()->CreateSolidTex(16, 16, 0xff000000, -1, 0), nullptr);
  EXPECT_EQ(TexMgr()->CreateSolidTex(16, 16, 0xff000000, 3, 0), nullptr);
  CZanTex* tex = TexMgr()->CreateSolidTex(16, 16, 0xff000000, 1, 0);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->GetFormat(), 1);
  // CheckRect asks whether a pixel equals the value under the mask. Opaque black differs from 0 in
  // its alpha, so the first call finds none.
  EXPECT_FALSE(tex->CheckRect(0, 0xffffffff, nullptr));
  EXPECT_TRUE(tex->CheckRect(0xff000000, 0xffffffff, nullptr));
  EXPECT_EQ(TexMgr()->m_Textures.GetCount(), 1);
  // ReleaseTex takes the texture out of the manager's list; this reference keeps it alive for the
  // GetPixel call after that.
  tex->AddRef();
  EXPECT_TRUE(TexMgr()->ReleaseTex(tex));
  EXPECT_EQ(TexMgr()->m_Textures.GetCount(), 0);
  EXPECT_EQ(tex->GetPixel(0, 0), 0xff000000u);
  tex->Release();
}

TEST_F(TexMgrTest, FilesChooseFormatAndLoader) {
  const std::string alpha = Write("pic.PNG", Png(true));
  // Format 0 leaves the choice to the file: a PNG with alpha gives format 2. Asking for 1 below
  // drops the alpha, so 0x80ff0000 reads back as 0xffff0000.
  CZanTex* chosen = TexMgr()->CreateTexFromFile(alpha.c_str(), 0, 0);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->GetFormat(), 2);
  EXPECT_EQ(chosen->GetXSizeInt(), 3);
  EXPECT_EQ(chosen->GetPixel(2, 1), 0x80123456u);
  CZanTex* opaque = TexMgr()->CreateTexFromFile(alpha.c_str(), 1, 0);
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->GetFormat(), 1);
  EXPECT_EQ(opaque->GetPixel(0, 0), 0xffff0000u);
  const std::string plain = Write("Art/Plain.png", Png(false));
  CZanTex* noAlpha = TexMgr()->CreateTexFromFile(plain.c_str(), -1, 0);
  ASSERT_NE(noAlpha, nullptr);
  EXPECT_EQ(noAlpha->GetFormat(), 1);
  // The text after the dot is ".old\pic", which no loader handles, and ".png" alone counts as a
  // name without an extension.
  EXPECT_EQ(TexMgr()->CreateTexFromFile((m_Dir / "dir.old\\pic").string().c_str(), 0, 0), nullptr);
  EXPECT_EQ(TexMgr()->CreateTexFromFile(".png", 0, 0), nullptr);
  EXPECT_EQ(TexMgr()->CreateTexFromFile((m_Dir / "missing.png").string().c_str(), 0, 0), nullptr);
  // The failed calls leave no entry behind, so the three successes are all that is listed.
  EXPECT_EQ(TexMgr()->m_Textures.GetCount(), 3);
}

TEST_F(TexMgrTest, WindowsPathsAndCaseBlindFiles) {
  Write("Art/Plain.png", Png(false));
  const std::string windows = m_Dir.string() + "\\aRT\\PLAIN.png";
  EXPECT_NE(TexMgr()->CreateTexFromFile(windows.c_str(), 0, 0), nullptr);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  EXPECT_FALSE(ZanTexReadFile((m_Dir / "Art").string().c_str(), &data, &size));
  EXPECT_EQ(data, nullptr);
}

TEST_F(TexMgrTest, MemoryAndPictureSources) {
  const std::vector<uint8_t> png = Png(true);
  EXPECT_EQ(TexMgr()->CreateTexFromMemory(png.data(), static_cast<uint32_t>(png.size()), nullptr,
                                          false, 0, 0),
            nullptr);
  EXPECT_EQ(TexMgr()->CreateTexFromMemory(png.data(), 0, ".png", false, 0, 0), nullptr);
  // Passing true hands the array over to the manager, so the test does not delete it.
  auto* owned = new uint8_t[png.size()];
  std::copy(png.begin(), png.end(), owned);
  CZanTex* fromMemory =
      TexMgr()->CreateTexFromMemory(owned, static_cast<uint32_t>(png.size()), ".PNG", true, 0, 0);
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_EQ(fromMemory->GetPixel(1, 0), 0x8000ff00u);
  // Forty bytes hold the 8-byte signature and the 25-byte header chunk, then break off inside the
  // next chunk: the size can be read, the pixels cannot.
  const std::vector<uint8_t> corrupt(png.begin(), png.begin() + 40);
  EXPECT_EQ(TexMgr()->CreateTexFromMemory(corrupt.data(), static_cast<uint32_t>(corrupt.size()),
                                          ".png", false, 0, 0),
            nullptr);
  // The loader is picked by the extension given, not by the content, so good PNG bytes fail as
  // .znm.
  EXPECT_EQ(TexMgr()->CreateTexFromMemory(png.data(), static_cast<uint32_t>(png.size()), ".znm",
                                          false, 0, 0),
            nullptr);
  auto* picture = new CZanPicture();
  ASSERT_TRUE(picture->Create(5, 4, 24, CZanPicture::kTypeUnknown));
  CZanTex* fromPicture = TexMgr()->CreateTexFromPicture(picture, true, 0, 0);
  ASSERT_NE(fromPicture, nullptr);
  EXPECT_EQ(fromPicture->GetFormat(), 1);
  EXPECT_EQ(fromPicture->GetPixel(4, 3), 0xff000000u);
  // A new format makes the source fill the texture again.
  fromPicture->SetFormat(2);
  // The 24-bit picture was given no alpha channel, so the refill writes 0xff even into the format
  // that has alpha.
  EXPECT_TRUE(fromPicture->HasAlpha());
  EXPECT_EQ(fromPicture->GetPixel(4, 3), 0xff000000u);
  EXPECT_EQ(TexMgr()->m_Textures.GetCount(), 2);
}

TEST_F(TexMgrTest, ExtensionsFromPaths) {
  struct Case {
    const char* path;
    const char* ext;
  };
  // The extension keeps its case and its dot, and a separator behind the dot does not end the
  // search. A path without one still succeeds with an empty result; a null path fails.
  const Case cases[] = {{"a/pic.PNG", ".PNG"}, {"dir.old\\pic", ".old\\pic"}, {".png", ""},
                        {"noext", ""}};
  for (const Case& c : cases) {
    const CZanString path(c.path);
    CZanString ext;
    ASSERT_TRUE(ZanTexGetExtension(&ext, &path));
    char text[32];
    EXPECT_STREQ(ext.GetUtf8(text, sizeof text), c.ext);
  }
  CZanString out;
  EXPECT_FALSE(ZanTexGetExtension(&out, nullptr));
}

}  // namespace
