#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file/AtomicFile.h"
#include "platform/win32/Registry.h"
#include "shell/ShellTestFolder.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/dialogs/TipProfileBinding.h"
#include "support/TestNames.h"

namespace {

class PlayerDataTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    g_PlayMode = 0;
  }
  void TearDown() override {
    SetFileWriteFault({});
    g_PlayMode = 0;
    ShellFolderTest::TearDown();
  }
  static void Fill(uint8_t seed) {
    for (size_t i = 0; i < g_SaveBuffer.size(); ++i) {
      g_SaveBuffer[i] = static_cast<uint8_t>(i * 7 + seed);
    }
  }
  static bool HoldsFill(uint8_t seed) {
    const auto kept = g_SaveBuffer;
    Fill(seed);
    g_SaveBuffer[kSaveVersionOffset] = kSaveVersion;
    return kept == g_SaveBuffer;
  }
  // What a new start does with the players before anything else.
  static void Restart() {
    ClearUsers();
    ResetUserProfile(&g_CurrentUser);
    LoadUsers();
    EnsureCurrentUser();
  }
};

// A settings file as a kill, a cut or a hand leaves it, and the players read from it. A Guid of
// "*" is a new plain one, different from every other.
struct TornCase {
  const char* name;
  const char* text;
  std::vector<std::string> names;
  std::vector<std::string> guids;
  const char* current;
};

const TornCase kTornCases[] = {
    {"misc lost", "[User0]\r\nName=Ann\r\nGuid=AB-CD\r\n", {"Ann"}, {"AB-CD"}, "Ann"},
    {"misc without the count",
     "[Misc]\r\nDefaultUserGuid=EF\r\n[User0]\r\nName=Ann\r\nGuid=AB\r\n[User1]\r\nName="
     "Bob\r\nGuid=EF\r\n",
     {"Ann", "Bob"},
     {"AB", "EF"},
     "Bob"},
    {"misc lost and a gap between the profiles",
     "[User0]\r\nName=Ann\r\nGuid=AB\r\n[User2]\r\nName=Cy\r\nGuid=CD\r\n",
     {"Ann", "Cy"},
     {"AB", "CD"},
     "Ann"},
    {"count zero with a profile",
     "[Misc]\r\nNumUsers=0\r\n[User0]\r\nName=Ann\r\nGuid=AB\r\n",
     {"Ann"},
     {"AB"},
     "Ann"},
    {"cut inside the second profile",
     "[Misc]\r\nNumUsers=2\r\nDefaultUserGuid=AB\r\n[User0]\r\nName=Ann\r\nGuid=AB\r\n[User1]"
     "\r\nNa",
     {"Ann", "Player 2"},
     {"AB", "*"},
     "Ann"},
    {"empty guid takes the saved current one",
     "[Misc]\r\nNumUsers=1\r\nDefaultUserGuid=AB-CD\r\n[User0]\r\nName=Ann\r\nGuid=\r\n",
     {"Ann"},
     {"AB-CD"},
     "Ann"},
    {"empty guid while another has the current one",
     "[Misc]\r\nNumUsers=2\r\nDefaultUserGuid=AB\r\n[User0]\r\nName=Ann\r\nGuid=\r\n[User1]"
     "\r\nName=Bob\r\nGuid=AB\r\n",
     {"Ann", "Bob"},
     {"*", "AB"},
     "Bob"},
    {"guid that is a path",
     "[Misc]\r\nNumUsers=1\r\nDefaultUserGuid=None\r\n[User0]\r\nName=Ann\r\nGuid=../x\r\n",
     {"Ann"},
     {"*"},
     "Ann"},
    {"repeated guid",
     "[Misc]\r\nNumUsers=2\r\nDefaultUserGuid=AB\r\n[User0]\r\nName=Ann\r\nGuid=AB\r\n[User1]"
     "\r\nName=Bob\r\nGuid=AB\r\n",
     {"Ann", "Bob"},
     {"AB", "*"},
     "Ann"},
    {"no name",
     "[Misc]\r\nNumUsers=1\r\nDefaultUserGuid=AB\r\n[User0]\r\nGuid=AB\r\n",
     {"Player 2"},
     {"AB"},
     "Player 2"},
    {"binary noise", "\x01\x02[\xff\r\n==\r\n[User0\r\n", {}, {}, nullptr},
};

class TornSettingsTest : public PlayerDataTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(TornSettingsTest, EveryPlayerIsFoundWithANameAndAGuidOfItsOwn) {
  const TornCase& c = GetParam();
  WriteFile(g_sIniFile, c.text);
  Restart();
  if (c.current == nullptr) {
    ASSERT_EQ(g_Users.Count, 1) << "a new first player";
  } else {
    ASSERT_EQ(g_Users.Count, static_cast<int>(c.names.size()));
    EXPECT_EQ(g_CurrentUser.Name, c.current);
  }
  for (size_t i = 0; i < c.names.size(); ++i) {
    const UserProfile& user = g_Users.Users[i];
    EXPECT_EQ(user.Name, c.names[i]);
    EXPECT_TRUE(IsPlainGuid(user.Guid)) << user.Guid;
    if (c.guids[i] != "*") {
      EXPECT_EQ(user.Guid, c.guids[i]);
    }
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(user.Guid, g_Users.Users[j].Guid);
    }
  }
  std::string path;
  EXPECT_TRUE(BuildSaveFileName(0, &path)) << "the player can save";
  // Saved once more, the mended table reads back as it is.
  std::vector<std::string> guids;
  for (int i = 0; i < g_Users.Count; ++i) {
    guids.push_back(g_Users.Users[i].Guid);
  }
  StoreCurrentUserAndSave();
  const std::string current = g_CurrentUser.Name;
  Restart();
  ASSERT_EQ(static_cast<size_t>(g_Users.Count), guids.size());
  for (int i = 0; i < g_Users.Count; ++i) {
    EXPECT_EQ(g_Users.Users[i].Guid, guids[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(g_CurrentUser.Name, current);
}

INSTANTIATE_TEST_SUITE_P(Files, TornSettingsTest, ::testing::ValuesIn(kTornCases),
                         ZanNameFromLabel());

// Players deleted (the middle one, then the last), and later the file loses [Misc] with its count:
// the players left are read back, and no deleted one, nor a copy of one moved down, comes back.
TEST_F(PlayerDataTest, ADeletedPlayerStaysDeletedWhenTheCountIsLost) {
  for (const char* name : {"Ann", "Bob", "Cy", "Di"}) {
    ASSERT_TRUE(AddUser(name));
  }
  StoreCurrentUserAndSave();
  const std::string ann = FindUserByName("Ann")->Guid;
  for (const char* name : {"Bob", "Di"}) {
    ASSERT_TRUE(DeleteUserByGuid(FindUserByName(name)->Guid.c_str()));
    CopyUserProfile(*FindUserByName("Ann"), &g_CurrentUser);
    StoreCurrentUserAndSave();
  }
  std::string text = ReadFile(g_sIniFile);
  const size_t misc = text.find("[Misc]");
  ASSERT_NE(misc, std::string::npos);
  text.erase(misc, text.find('[', misc + 1) - misc);
  WriteFile(g_sIniFile, text);
  Restart();
  ASSERT_EQ(g_Users.Count, 2);
  EXPECT_EQ(g_Users.Users[0].Name, "Ann");
  EXPECT_EQ(g_Users.Users[0].Guid, ann);
  EXPECT_EQ(g_Users.Users[1].Name, "Cy");
}

// A player who keeps the settings, the registry file and a saved game in a synced folder, each
// linked into the user folder: every save goes through the links into the synced files, the links
// stay, and a later start reads the players and the game back through them.
TEST_F(PlayerDataTest, LinkedPlayerFilesStayLinksAndTakeEverySave) {
  const std::filesystem::path synced = m_Dir / "synced";
  std::filesystem::create_directories(synced);
  WriteFile((synced / "settings.ini").string(), "[Misc]\r\nNumUsers=1\r\nDefaultUserGuid=AB-12\r\n"
                                                "[User0]\r\nName=Ann\r\nGuid=AB-12\r\n");
  const std::string registry = g_sUserDataPath + "registry.ini";
  const std::string save = g_sUserDataPath + "VirezaduVuvuziv_Delivery_AB-12.sav";
  std::filesystem::create_symlink(synced / "settings.ini", g_sIniFile);
  std::filesystem::create_symlink("synced/registry.ini", registry);
  std::filesystem::create_symlink(synced / "game.sav", save);
  SetRegistryFile(registry.c_str());
  Restart();
  ASSERT_EQ(g_CurrentUser.Name, "Ann");
  g_CurrentUser.NumPlays = 7;
  StoreCurrentUserAndSave();
  EXPECT_TRUE(WriteRegistryValue("v1.0", "Version"));
  Fill(4);
  ASSERT_TRUE(WriteSaveFile());
  SetRegistryFile(nullptr);
  for (const std::string& link : {g_sIniFile, registry, save}) {
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
  }
  EXPECT_NE(ReadFile((synced / "settings.ini").string()).find("NumPlays=7"), std::string::npos);
  EXPECT_NE(ReadFile((synced / "registry.ini").string()).find("Version=v1.0"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(synced / "game.sav"), kSaveBufferSize);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(synced),
                          std::filesystem::directory_iterator()),
            3);
  Restart();
  EXPECT_EQ(g_CurrentUser.NumPlays, 7);
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_TRUE(HoldsFill(4));
}

// The player-data steps of a first start (start, a level-1 save, a tip, a level reached, the
// settings saved on leaving) and of a later start that adds, renames and deletes a profile. A
// kill right after replacement n is every later replacement failing: nothing after it reaches
// the disk.
class KillPointTest : public PlayerDataTest {
protected:
  struct Run {
    std::string firstName;
    std::string firstGuid;
    int replacementsAtSave = -1;  // when the level-1 save went out
    int replacementsAtTip = -1;
    int replacements = 0;
  };

  void PlayFirstStartThenEditProfiles(Run* run, int killAfter) {
    run->replacements = 0;
    SetFileWriteFault([run, killAfter](const std::string&, EFileWriteStep step) {
      if (step == EFileWriteStep::Create) {
        ++run->replacements;
      }
      return killAfter >= 0 && run->replacements > killAfter ? EIO : 0;
    });
    CTipProfileBinding tips;
    const std::vector<std::function<void()>> steps{
        [&] {
          LoadGameOptions(g_sIniFile, &g_Options);
          Restart();
          run->firstName = g_CurrentUser.Name;
          run->firstGuid = g_CurrentUser.Guid;
          StoreCurrentUserAndSave();
        },
        [&] {
          Fill(1);
          WriteSaveFile();
          run->replacementsAtSave = run->replacements;
        },
        [&] {
          tips.SetTipCount(10, 1);
          run->replacementsAtTip = run->replacements;
        },
        [&] {
          g_CurrentUser.HighestLevel = 2;
          SaveCurrentUserHighestLevel();
        },
        [&] {
          OptionsSaveContext context;
          StoreCurrentUser();
          context.profileWrites = UserTableWrites(g_CurrentUser.Guid.c_str());
          SaveGameOptions(g_sIniFile, g_Options, context);
        },
        [&] { Restart(); },
        [&] {
          AddUser("Bob");
          StoreCurrentUserAndSave();
        },
        [&] {
          g_CurrentUser.Name = "Robert";
          StoreCurrentUserAndSave();
        },
        [&] {
          DeleteUserByGuid(g_CurrentUser.Guid.c_str());
          ResetUserProfile(&g_CurrentUser);
          EnsureCurrentUser();
          StoreCurrentUserAndSave();
        },
    };
    for (const auto& step : steps) {
      step();
    }
    SetFileWriteFault({});
  }
};

TEST_F(KillPointTest, AfterAKillAtEveryReplacementThePlayerAndTheSaveAreFoundAndSavingWorks) {
  Run whole;
  PlayFirstStartThenEditProfiles(&whole, -1);
  ASSERT_GE(whole.replacements, 8);
  for (int kill = 1; kill <= whole.replacements; ++kill) {
    SCOPED_TRACE("killed after replacement " + std::to_string(kill));
    std::filesystem::remove_all(m_Dir);
    std::filesystem::create_directories(m_Dir);
    Run run;
    PlayFirstStartThenEditProfiles(&run, kill);
    Restart();
    const UserProfile* first = FindUserByName(run.firstName.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Guid, run.firstGuid);
    for (int i = 0; i < g_Users.Count; ++i) {
      EXPECT_FALSE(g_Users.Users[i].Name.empty());
      EXPECT_TRUE(IsPlainGuid(g_Users.Users[i].Guid));
    }
    CopyUserProfile(*first, &g_CurrentUser);
    if (kill >= run.replacementsAtSave) {
      ASSERT_TRUE(ReadSaveFile()) << "the level-1 save is the player's";
      EXPECT_TRUE(HoldsFill(1));
    }
    if (kill >= run.replacementsAtTip) {
      EXPECT_EQ(first->AllTips[10], 1) << "the tip shown stays shown";
    }
    Fill(2);
    ASSERT_TRUE(WriteSaveFile());
    Restart();
    CopyUserProfile(*FindUserByName(run.firstName.c_str()), &g_CurrentUser);
    ASSERT_TRUE(ReadSaveFile());
    EXPECT_TRUE(HoldsFill(2)) << "a new save is written and found";
  }
}

// A full disk and a read-only folder: nothing is saved, the log says why, and what was on disk
// stays; once the disk has room again the player saves as before.
struct RefusalCase {
  const char* name;
  EFileWriteStep step;
  int error;
  const char* saveLine;
};

const RefusalCase kRefusalCases[] = {
    {"full disk", EFileWriteStep::Write, ENOSPC,
     "CGameMgrBase::SaveGameDataToFile() - Call to fwrite() failed!!!"},
    {"read-only folder", EFileWriteStep::Create, EROFS,
     "CGameMgrBase::SaveGameDataToFile() - Call to CreateFile() failed!!!"},
};

class RefusedWriteTest : public PlayerDataTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedWriteTest, NothingIsLostAndTheLogSaysWhy) {
  const RefusalCase& c = GetParam();
  Restart();
  Fill(1);
  ASSERT_TRUE(WriteSaveFile());
  StoreCurrentUserAndSave();
  const std::string settings = ReadFile(g_sIniFile);
  SetFileWriteFault(
      [&](const std::string&, EFileWriteStep step) { return step == c.step ? c.error : 0; });
  g_CurrentUser.NumPlays = 5;
  StoreCurrentUserAndSave();
  Fill(2);
  EXPECT_FALSE(WriteSaveFile());
  EXPECT_EQ(ReadFile(g_sIniFile), settings);
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_TRUE(HoldsFill(1));
  EXPECT_NE(Log().find(std::strerror(c.error)), std::string::npos) << Log();
  EXPECT_NE(Log().find(c.saveLine), std::string::npos) << Log();
  EXPECT_NE(Log().find("Unable to write the players to the settings file."), std::string::npos);
  SetFileWriteFault({});
  StoreCurrentUserAndSave();
  Fill(3);
  EXPECT_TRUE(WriteSaveFile());
  Restart();
  EXPECT_EQ(g_CurrentUser.NumPlays, 5);
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_TRUE(HoldsFill(3));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedWriteTest, ::testing::ValuesIn(kRefusalCases),
                         ZanNameFromLabel());

// The same on a real file system: the user folder on a 700 KB memory disk of this test's own
// (a private mount, gone with the child), first full, then read-only. The child answers the
// number of the first check that failed, 0 when all held, or kNoMount when it may not mount.
constexpr int kNoMount = 77;

class MemoryDiskTest : public PlayerDataTest {
protected:
  int FullThenReadOnlyChecks() {
    const std::string dir = m_Dir.string();
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=700k") != 0) {
      return kNoMount;
    }
    EnsureCurrentUser();
    StoreCurrentUserAndSave();
    const auto fill = [](uint8_t seed) {
      for (size_t i = 0; i < g_SaveBuffer.size(); ++i) {
        g_SaveBuffer[i] = static_cast<uint8_t>(i * 7 + seed);
      }
    };
    fill(1);
    if (!WriteSaveFile()) {
      return 1;
    }
    fill(2);
    if (WriteSaveFile()) {
      return 2;  // a second 512 KB copy cannot fit beside the first
    }
    if (!ReadSaveFile() || g_SaveBuffer[1] != static_cast<uint8_t>(7 + 1)) {
      return 3;
    }
    if (Log().find(std::strerror(ENOSPC)) == std::string::npos) {
      return 4;
    }
    g_CurrentUser.NumPlays = 3;
    StoreCurrentUserAndSave();  // the small settings file still fits
    const std::string settings = ReadFile(g_sIniFile);
    if (settings.find("NumPlays=3") == std::string::npos) {
      return 5;
    }
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      return kNoMount;
    }
    g_CurrentUser.NumPlays = 4;
    StoreCurrentUserAndSave();
    if (ReadFile(g_sIniFile) != settings) {
      return 6;
    }
    if (Log().find(std::strerror(EROFS)) == std::string::npos) {
      return 7;
    }
    return ReadSaveFile() && g_SaveBuffer[1] == static_cast<uint8_t>(7 + 1) ? 0 : 8;
  }
};

TEST_F(MemoryDiskTest, OnARealFullAndThenReadOnlyDiskNothingIsLost) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    _exit(FullThenReadOnlyChecks());
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoMount) {
    GTEST_SKIP() << "no private memory disk can be mounted here";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the first check that failed";
}

}  // namespace
