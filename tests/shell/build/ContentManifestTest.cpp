/*
 * Holds the packed content archive against the manifest that describes it. The fixture opens both
 * before each of its tests; a typical test then walks the manifest's items of one kind, finds each
 * in the archive and hands its bytes to the loader for that kind, comparing frames, sizes, lengths
 * or names. Tests that look images up by name in the image manager call LoadSets first, since that
 * is what fills it here. One test goes the other way and asks that each archive item has an owner
 * in the manifest. The last two need no archive and feed short texts to the manifest parser.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentPackFixture.h"
#include "app/kel/AniMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelTestFixture.h"
#include "app/ogg/ZanOggVorbisDecode.h"
#include "contentgen/ContentSound.h"
#include "foundation/control/ZanFixup.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanInfoRecord.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/string/ZanAsciiCase.h"
#include "gameplay/grid/GridCells.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/text/ZanText.h"

namespace {

// The built archive held against the manifest, item by item, read as the game reads it.
class ContentManifestTest : public KelTest {
protected:
  void SetUp() override {
    // The base fixture, from which m_pKel comes, is set up first. A fatal failure in SetUp makes
    // gtest skip the test body, so no test runs against an archive that did not open.
    KelTest::SetUp();
    ASSERT_TRUE(m_Pack.Open()) << ContentPack::ArchivePath();
  }

  // The info file of the archive's info folder (a name without extension), parsed.
  void LoadInfo(const char* file, CZanInfo& info) {
    CZanRezItem* item = m_Pack.m_Rez.GetRoot()->FindItemByPathAndType(
        (std::string("info\\") + file).c_str(), ContentPack::TypeCode("znf"));
    // A failed ASSERT returns from this helper only: the test is marked as failed, but its body
    // goes on after the call with info as it stands.
    ASSERT_NE(item, nullptr) << file;
    const std::vector<uint8_t> bytes = m_Pack.Bytes(item);
    info.InitDefaults();
    ASSERT_TRUE(info.LoadFromMemory(nullptr, static_cast<int32_t>(bytes.size()),
                                    reinterpret_cast<const char*>(bytes.data())));
  }

  // Loads the image sets of every folder the manifest's sets live in, by the game's rules: the
  // global and state IMAGES folders with their prefixes, each ship type's own two folders.
  void LoadSets() {
    CImageMgr* images = m_pKel->m_pImageMgr;
    std::set<std::string> loaded;
    for (const ContentItem* item : m_Pack.Shipped("set")) {
      const std::string path = ContentPack::RezPath(*item);
      // rfind with position 0 can match only at the start, so this is a prefix test. Such a set is
      // loaded alone from its own folder under its full name, and does not take part in the
      // per-state loading below.
      if (item->sName.rfind("SHIPS_", 0) == 0) {
        images->LoadSetFromRezDir(m_Pack.m_Rez.GetRoot()->FindDir(path.c_str()),
                                  item->sName.c_str());
        continue;
      }
      // Without a "state" parameter the state is the name up to its first underscore:
      // GAME_PIECES_GREEN_DOUBLE gives GAME, and so the folder GAME_IMAGES.
      const std::string state = item->Param("state", item->sName.substr(0, item->sName.find('_')));
      // Many sets share one state folder, and one call loads the whole folder, so the insert lets
      // only the first set of each state trigger it.
      if (loaded.insert(state).second) {
        std::string folder = state + "_IMAGES";
        images->LoadFromRezDir(m_Pack.m_Rez.GetRoot()->FindDir(folder.c_str()), state.c_str(), "_");
      }
    }
  }

  ContentPack m_Pack;
};

TEST_F(ContentManifestTest, EveryImageSetLoadsWithExactlyItsFramesAtTheirSizes) {
  LoadSets();
  for (const ContentItem* item : m_Pack.Shipped("set")) {
    CImageSet* set = m_pKel->m_pImageMgr->FindImageSet(item->sName.c_str());
    ASSERT_NE(set, nullptr) << item->sName;
    // The ordered set gives the lowest and highest frame at its two ends, whatever order the
    // manifest lists them in.
    const std::set<int32_t> frames(item->Frames.begin(), item->Frames.end());
    EXPECT_EQ(set->m_nMinIndex, *frames.begin()) << item->sName;
    EXPECT_EQ(set->m_nMaxIndex, *frames.rbegin()) << item->sName;
    // Walks the whole index range and not just the listed frames, so gaps are checked too: with
    // frames 0, 1, 2 and 5, indices 3 and 4 must have no image.
    for (int32_t f = set->m_nMinIndex; f <= set->m_nMaxIndex; ++f) {
      CImage* image = set->GetImage(f);
      EXPECT_EQ(image != nullptr, frames.count(f) == 1) << item->sName << " frame " << f;
      // Starts from the size shared by the set, then lets a frame's own parameter, such as size3
      // for frame 3, replace it. A width of zero means no size is declared, and the frame's
      // dimensions go unchecked.
      int32_t w = item->nWidth, h = item->nHeight;
      ContentParseSize(item->Param("size" + std::to_string(f)), w, h);
      if (image != nullptr && w > 0) {
        EXPECT_EQ(image->m_nWidth, w) << item->sName << " frame " << f;
        EXPECT_EQ(image->m_nHeight, h) << item->sName << " frame " << f;
      }
    }
  }
}

TEST_F(ContentManifestTest, PiecesAreTheirMasksInCellsOf26Pixels) {
  LoadSets();
  // Each size is the piece's bounding box in pixels, a multiple of 26 both ways: TRIPLE is 78 by
  // 26, three cells by one, and LSHAPE is 52 by 78, two cells by three.
  const std::map<std::string, std::pair<int32_t, int32_t>> sizes = {
      {"DOUBLE", {52, 26}}, {"TRIPLE", {78, 26}}, {"QUAD", {104, 26}}, {"SQUARE", {52, 52}},
      {"CORNER", {52, 52}}, {"MIDDLE", {78, 52}}, {"LSHAPE", {52, 78}}, {"ZIGZAG", {78, 52}},
      {"BIGCORNER", {78, 78}}, {"BIGMIDDLE", {104, 52}}, {"CSHAPE", {52, 78}}};
  for (const auto& [shape, size] : sizes) {
    // One colour stands for each shape: the BIG shapes and CSHAPE are looked up under SPECIAL, the
    // others under GREEN. The names built here must match set names exactly, as in
    // GAME_PIECES_SPECIAL_CSHAPE_HOT.
    const std::string colour =
        shape.rfind("BIG", 0) == 0 || shape == "CSHAPE" ? "SPECIAL" : "GREEN";
    for (const std::string suffix : {"", "_HOT"}) {
      const std::string name = "GAME_PIECES_" + colour + "_" + shape + suffix;
      CImage* image = m_pKel->m_pImageMgr->GetImage(name.c_str(), 0);
      ASSERT_NE(image, nullptr) << name;
      EXPECT_EQ(image->m_nWidth, size.first) << name;
      EXPECT_EQ(image->m_nHeight, size.second) << name;
    }
  }
}

TEST_F(ContentManifestTest, EveryPictureAndFolderFrameDecodes) {
  for (const char* kind : {"picture", "folder"}) {
    for (const ContentItem* item : m_Pack.Shipped(kind)) {
      std::vector<std::string> paths;
      if (item->sKind == "picture") {
        paths.push_back(ContentPack::RezPath(*item));
      }
      // A picture is one item at its own path, while a folder gives one path per frame. Frame
      // numbers are padded to at least two digits, so frame 7 ends in 07 and frame 123 stays 123.
      for (int32_t frame : item->sKind == "folder" ? item->Frames : std::vector<int32_t>{}) {
        char name[16];
        std::snprintf(name, sizeof(name), "%02d", frame);
        paths.push_back(ContentPack::RezPath(*item) + "\\" + item->Param("item") + name);
      }
      for (const std::string& path : paths) {
        CZanRezItem* found = m_Pack.m_Rez.GetRoot()->FindItemByPathAndType(
            path.c_str(), ContentPack::TypeCode("png"));
        ASSERT_NE(found, nullptr) << path;
        const std::vector<uint8_t> bytes = m_Pack.Bytes(found);
        CZanPicture picture;
        ASSERT_TRUE(picture.Decode(bytes.data(), bytes.size(), CZanPicture::kTypePng)) << path;
        // Items that declare no size only have to decode.
        if (item->nWidth > 0) {
          EXPECT_EQ(picture.GetWidth(), static_cast<uint32_t>(item->nWidth)) << path;
          EXPECT_EQ(picture.GetHeight(), static_cast<uint32_t>(item->nHeight)) << path;
        }
      }
    }
  }
}

// The length a sound recipe asks for, in frames at 44,100 Hz.
uint32_t RecipeFrames(const ContentItem& item) {
  // Frames per beat, times four beats to a bar, times the bars. The defaults give 44100 * 60 / 100
  // = 26460 per beat and 26460 * 4 * 12 = 1270080 in all. The division comes early, so a tempo
  // that does not divide evenly loses a fraction of a frame on each beat, which the caller's
  // tolerance absorbs.
  if (item.sRecipe == "music") {
    return 44100 * 60 / static_cast<uint32_t>(item.IntParam("bpm", 100)) * 4 *
           static_cast<uint32_t>(item.IntParam("bars", 12));
  }
  if (item.sRecipe == "ambient") {
    return 44100 * static_cast<uint32_t>(item.IntParam("seconds", 12));
  }
  // Multiplies before dividing to keep the precision: 200 ms gives 8820000 / 1000 = 8820 frames.
  // The product is 32 bits wide, so it holds for lengths up to 97391 ms.
  return static_cast<uint32_t>(item.IntParam("ms", 200)) * 44100 / 1000;
}

TEST_F(ContentManifestTest, EverySoundDecodesAtItsLengthAndIsNeverSilent) {
  for (const ContentItem* item : m_Pack.Shipped("sound")) {
    // Bytes returns an empty vector both for an item that is not found and for one that does not
    // load, so the next check covers the two cases.
    const std::vector<uint8_t> bytes = m_Pack.Bytes(m_Pack.Find(*item, "ogg"));
    ASSERT_FALSE(bytes.empty()) << item->sName;
    std::unique_ptr<WAVEFORMATEX> format;
    std::unique_ptr<uint8_t[]> pcm;
    uint32_t size = 0;
    ASSERT_EQ(Zan_DecodeOggVorbisMemory(format, pcm, bytes.data(),
                                        static_cast<uint32_t>(bytes.size()), size,
                                        kZanOggNoRateLimit, 0),
              kZanOggDone)
        << item->sName;
    EXPECT_EQ(format->nSamplesPerSec, 44100u) << item->sName;
    EXPECT_EQ(format->wBitsPerSample, 16) << item->sName;
    EXPECT_EQ(format->nChannels, item->sRecipe == "music" ? 2 : 1) << item->sName;
    // The decoded size is in bytes and a block holds one sample per channel, so the division gives
    // frames for mono and stereo alike. The length may be off by two percent plus one frame: 177
    // frames for a sound of 8820.
    const uint32_t frames = size / format->nBlockAlign;
    EXPECT_NEAR(frames, RecipeFrames(*item), RecipeFrames(*item) / 50 + 1) << item->sName;
    const auto* samples = reinterpret_cast<const int16_t*>(pcm.get());
    double peak = 0, sum = 0;
    // Counts single 16-bit samples, two bytes each, across all channels. Dividing by 32768 brings
    // them into the range -1 to 1, the scale on which the peak and the mean square are compared
    // with the recipe's level.
    for (uint32_t i = 0; i < size / 2; ++i) {
      peak = std::max(peak, std::fabs(samples[i] / 32768.0));
      sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
    }
    // Near the peak its recipe gives (the codec's ringing lifts a square wave's or a noise
    // burst's by up to about two thirds), and never quiet against it.
    const double level = ContentSoundPeak(*item);
    EXPECT_GT(peak, 0.6 * level) << item->sName;
    EXPECT_LT(peak, 2 * level) << item->sName;
    // The root mean square guards against a sound that has one loud click and is otherwise empty,
    // which the peak alone would let through. For a level of 0.54 it must exceed 0.02.
    EXPECT_GT(std::sqrt(sum / (size / 2)), level / 27) << item->sName;
  }
}

TEST_F(ContentManifestTest, EveryAnimationLoads) {
  // Comparing the load result with the manifest's count catches an animation too many as well as
  // one too few; the loop below then catches a right count with a wrong name.
  EXPECT_EQ(
      m_pKel->m_pAniMgr->LoadFromRezDir(m_Pack.m_Rez.GetRoot()->FindDir("GAME_ANIS"), "GAME", "_"),
      static_cast<int32_t>(m_Pack.Shipped("ani").size()));
  for (const ContentItem* item : m_Pack.Shipped("ani")) {
    EXPECT_NE(KelFindByName(item->sName.c_str(), m_pKel->m_pAniMgr), nullptr) << item->sName;
  }
}

template <class Cell>
bool ReadGrid(const std::vector<uint8_t>& bytes, GridCells<Cell>& grid) {
  return !bytes.empty() && grid.Read(bytes.data(), bytes.data() + bytes.size()) != nullptr;
}

// Blocker layouts fit their ship's cargo layout, keep most of the hold open, wall in the hull
// edge, and hold exactly the tiles the shipped fix-up rules give their blockers.
TEST_F(ContentManifestTest, EveryBlockerLayoutFitsItsShipAndTheShippedRules) {
  CZanFixup rules;
  const std::vector<uint8_t> text = m_Pack.Bytes(m_Pack.m_Rez.GetRoot()->FindItemByPathAndType(
      "INFO_VIREZADUVUVUZIV", ContentPack::TypeCode("fix")));
  ASSERT_TRUE(rules.Load(reinterpret_cast<const char*>(text.data()), text.size()));
  for (const ContentItem* item : m_Pack.Shipped("grid")) {
    if (item->sRecipe != "blockerlayout") {
      continue;
    }
    // Layouts are paired by the "ship" parameter. The cargo layout is the reference for what is
    // hold and what is hull, so its absence ends the test.
    const ContentItem* cargoItem =
        m_Pack.m_Manifest.Find("grid", "SHIPS_" + item->Param("ship") + "_CARGOLAYOUT");
    ASSERT_NE(cargoItem, nullptr) << item->sName;
    GridCells<uint8_t> cargo;
    GridCells<int32_t> blockers;
    ASSERT_TRUE(ReadGrid(m_Pack.Bytes(m_Pack.Find(*cargoItem, "qcd")), cargo)) << item->sName;
    ASSERT_TRUE(ReadGrid(m_Pack.Bytes(m_Pack.Find(*item, "qbd")), blockers)) << item->sName;
    // Equal dimensions are a precondition for the loops below, which index both grids with the
    // same x and y.
    ASSERT_EQ(blockers.Width(), cargo.Width()) << item->sName;
    ASSERT_EQ(blockers.Height(), cargo.Height()) << item->sName;
    const int32_t pw = cargo.Width() + 2;
    // A copy of the layout with a border one cell wide, filled with 1 so that everything outside
    // the ship counts as blocked. Cell (x, y) lands at (y + 1) * pw + x + 1: for a cargo width of
    // 10, pw is 12 and cell (0, 0) is at index 13.
    std::vector<int32_t> padded(static_cast<size_t>(pw * (cargo.Height() + 2)), 1);
    int32_t hold = 0, open = 0;
    for (int32_t y = 0; y < cargo.Height(); ++y) {
      for (int32_t x = 0; x < cargo.Width(); ++x) {
        const uint8_t code = cargo.At(x, y);
        const int32_t tile = blockers.At(x, y);
        EXPECT_TRUE(code == 0 || code == 3 || code == 4) << item->sName;
        EXPECT_TRUE(tile >= 0 && tile <= 16) << item->sName;
        EXPECT_TRUE(code == 0 || tile != 0)
            << item->sName << " opens a hull cell at " << x << "," << y;
        hold += code == 0 ? 1 : 0;
        open += code == 0 && tile == 0 ? 1 : 0;
        // Keeps only whether the cell is blocked. The tile number is dropped on purpose, because
        // the rules have to arrive at it again from the 0 and 1 pattern.
        padded[static_cast<size_t>((y + 1) * pw + x + 1)] = tile != 0 ? 1 : 0;
      }
    }
    // At least three quarters of the hold must stay open, in whole numbers to avoid rounding: a
    // hold of 40 cells needs 30 open ones, since 30 * 4 = 40 * 3.
    EXPECT_GE(open * 4, hold * 3) << item->sName;
    // Runs FIXUP1 to FIXUP9 in that order over the same grid, so each pass works on what the
    // earlier ones left behind.
    for (int32_t pass = 1; pass <= 9; ++pass) {
      rules.Apply(pw, cargo.Height() + 2, ("FIXUP" + std::to_string(pass)).c_str(), padded);
    }
    for (int32_t y = 0; y < cargo.Height(); ++y) {
      for (int32_t x = 0; x < cargo.Width(); ++x) {
        // The border is skipped here; only cells that belong to the ship are compared with the
        // shipped tiles.
        EXPECT_EQ(padded[static_cast<size_t>((y + 1) * pw + x + 1)], blockers.At(x, y))
            << item->sName << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(ContentManifestTest, EveryDataItemIsThereAndParses) {
  for (const ContentItem* item : m_Pack.Shipped("data")) {
    const std::vector<uint8_t> bytes = m_Pack.Bytes(m_Pack.Find(*item, item->Param("ext")));
    ASSERT_FALSE(bytes.empty()) << item->sName;
    const char* text = reinterpret_cast<const char*>(bytes.data());
    // The extension picks the parser: fix-up rules have their own, and the rest is read as info
    // text, which must also yield at least one type, so a file that parses to nothing fails.
    if (item->Param("ext") == "fix") {
      CZanFixup rules;
      EXPECT_TRUE(rules.Load(text, bytes.size())) << item->sName;
      continue;
    }
    CZanInfo info;
    info.InitDefaults();
    ASSERT_TRUE(info.LoadFromMemory(nullptr, static_cast<int32_t>(bytes.size()), text))
        << item->sName;
    EXPECT_FALSE(info.GetTypes().empty()) << item->sName;
  }
}

TEST_F(ContentManifestTest, EveryStringIsThereWithTheVariablesItFills) {
  CZanInfo info;
  LoadInfo("lang-english", info);
  // Goes over all items and not through Shipped, so a string marked optional has to be present
  // too.
  for (const ContentItem& item : m_Pack.m_Manifest.Items()) {
    if (item.sKind != "string") {
      continue;
    }
    const ZanInfoRecord* record = info.FindRecord("string", item.sName.c_str(), "ID");
    ASSERT_NE(record, nullptr) << item.sName;
    const std::string value = record->GetString("val", "");
    EXPECT_FALSE(value.empty()) << item.sName;
    std::set<std::string> used;
    // Collects the names between "{$" and "}". In "Level {$N}" the marker is at 6 and the brace at
    // 9, so the name is the 9 - 6 - 2 = 1 character from position 8, "N".
    for (size_t at = value.find("{$"); at != std::string::npos; at = value.find("{$", at + 1)) {
      used.insert(value.substr(at + 2, value.find('}', at) - at - 2));
    }
    std::set<std::string> listed;
    // The added space ends the last name like the others, so the loop needs no special case after
    // it. Empty stretches between spaces are skipped, and an empty list gives an empty set.
    std::string vars = item.Param("vars") + " ";
    for (size_t at = 0, end = vars.find(' '); end != std::string::npos;
         at = end + 1, end = vars.find(' ', at)) {
      if (end > at) {
        listed.insert(vars.substr(at, end - at));
      }
    }
    // Equality works both ways: a variable the text uses but the manifest does not list fails, and
    // so does a listed one the text never uses.
    EXPECT_EQ(used, listed) << item.sName;
  }
}

TEST_F(ContentManifestTest, EveryKeyIsWrittenOut) {
  for (const ContentItem* item : m_Pack.Shipped("key")) {
    CZanInfo info;
    LoadInfo(item->Param("file").c_str(), info);
    const ZanInfoRecord* record = info.FindRecord(item->Param("type").c_str(), nullptr, nullptr);
    ASSERT_NE(record, nullptr) << item->sName;
    // The null default makes an absent key show up as null, so a key written with an empty value
    // is not mistaken for one left out.
    EXPECT_NE(record->GetString(item->sName.c_str(), nullptr), nullptr) << item->sName;
  }
}

TEST_F(ContentManifestTest, EveryFontLoads) {
  CZanInfo info;
  LoadInfo("game", info);
  CZanText text;
  ASSERT_TRUE(text.Init(&info, nullptr, CZanText::kSystemFontsFolder));
  for (const ContentItem* item : m_Pack.Shipped("font")) {
    EXPECT_NE(text.FindFont(item->sName.c_str()), nullptr) << item->sName;
  }
}

// Every item of the archive belongs to an item of the manifest: a set's or folder's own folder,
// or the item itself.
void CollectItems(CZanRezDir* dir, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
  for (CZanRezType* type = dir->GetFirstType(); type != nullptr; type = type->GetNextInHash()) {
    char ext[8];
    ZanRezTypeToString(ext, type->GetCode());
    for (CZanRezItem* item = type->GetFirstItem(); item != nullptr; item = item->GetNextInHash()) {
      // Paths and extensions are upper-cased here and the manifest's paths in the test below, so
      // the comparison ignores ASCII case.
      out.emplace_back(ZanAsciiUpperCopy(path + item->GetName()), ZanAsciiUpperCopy(ext));
    }
  }
  for (CZanRezDir* sub = dir->GetFirstDir(); sub != nullptr; sub = sub->GetNextInHash()) {
    CollectItems(sub, path + sub->GetName() + "/", out);
  }
}

TEST_F(ContentManifestTest, NoArchiveItemIsOutsideTheManifest) {
  std::set<std::string> folders, items;
  for (const ContentItem& item : m_Pack.m_Manifest.Items()) {
    const std::string path = ZanAsciiUpperCopy(ContentArchivePath(item));
    (item.sKind == "set" || item.sKind == "folder" ? folders : items).insert(path);
  }
  std::vector<std::pair<std::string, std::string>> archived;
  CollectItems(m_Pack.m_Rez.GetRoot(), "", archived);
  // Guards against a walk that finds little or nothing, in which case the loop below would pass
  // without checking much.
  EXPECT_GT(archived.size(), 1000u);
  for (const auto& [path, ext] : archived) {
    const std::string folder = path.substr(0, path.rfind('/'));
    // A PNG may be owned through its folder, as a frame of a set or folder item; it then needs no
    // entry of its own. Anything else must match an item's path, which is compared without the
    // extension.
    const bool owned = (ext == "PNG" && folders.count(folder) == 1) || items.count(path) == 1;
    EXPECT_TRUE(owned) << path << "." << ext;
  }
}

TEST(ContentManifestParse, ListsExpandOncePerCombinationWithTheirPositions) {
  ContentManifest manifest;
  std::string error;
  ASSERT_TRUE(
      manifest.Parse("[list]\nname=C\nvalues=RED BLUE\n[list]\nname=S\nvalues=A B C\n"
                     "[set]\nname=P_{$C}_{$S}\nfamily=f\nrecipe=piece\nseed={@S}\nframes=0-2 5\n",
                     &error))
      << error;
  // Two values of C times three of S make six items, with the first list changing slowest. {@S} is
  // a position counted from one, so C, the last of A B C, gives seed 3.
  ASSERT_EQ(manifest.Items().size(), 6u);
  EXPECT_EQ(manifest.Items()[0].sName, "P_RED_A");
  EXPECT_EQ(manifest.Items()[5].sName, "P_BLUE_C");
  EXPECT_EQ(manifest.Items()[5].IntParam("seed", 0), 3);
  EXPECT_EQ(manifest.Items()[0].Frames, (std::vector<int32_t>{0, 1, 2, 5}));
}

TEST(ContentManifestParse, RefusesWhatCouldNotBeBuiltOrChecked) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Each text breaks one rule. The "twice" case names its sets A and a, so names that differ only
  // in case count as duplicates; "bad frames" has a range that runs backwards, and "bad size"
  // gives one number where two are needed.
  for (const Case& c :
       {Case{"unknown list", "[set]\nname=A_{$X}\nfamily=f\nframes=1\n"},
        Case{"twice", "[set]\nname=A\nfamily=f\nframes=1\n[set]\nname=a\nfamily=g\nframes=1\n"},
        Case{"no family", "[set]\nname=A\nframes=1\n"},
        Case{"bad frames", "[set]\nname=A\nfamily=f\nframes=3-1\n"},
        Case{"bad size", "[set]\nname=A\nfamily=f\nframes=1\nsize=20\n"}}) {
    ContentManifest manifest;
    std::string error;
    EXPECT_FALSE(manifest.Parse(c.text, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
