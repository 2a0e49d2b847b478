#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/util/ZanRandom.h"
#include "platform/file/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t EntryCount(const std::string& folder) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

bool Write(const std::string& path, const std::string& bytes) {
  return WriteFileAtomic(path, bytes.data(), bytes.size());
}

TEST(AtomicFile, WritesAndReplacesWholeLeavingNothingBeside) {
  rezfix::TempFolder folder;
  const std::string path = folder.Path() + "/layout.qcd";
  ASSERT_TRUE(Write(path, "first"));
  ASSERT_TRUE(Write(path, "second, longer"));
  EXPECT_EQ(ReadAll(path), "second, longer");
  ASSERT_TRUE(Write(path, ""));
  EXPECT_EQ(ReadAll(path), "");
  EXPECT_EQ(EntryCount(folder.Path()), 1u);
  fs::permissions(path, fs::perms(0640));
  ASSERT_TRUE(Write(path, "third"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640)) << "the replaced file's own";
}

TEST(AtomicFile, FailuresLogThePathKeepTheOldFileAndLeaveNoTemporary) {
  rezfix::TempFolder folder;
  const std::string old = folder.Write("kept.qcd", std::string("old"));
  folder.MakeDir("taken.qcd");
  LogCapture log;
  EXPECT_FALSE(Write(folder.Path() + "/missing/new.qcd", "x"));
  EXPECT_FALSE(Write(folder.Path() + "/taken.qcd", "x")) << "a folder in the file's place";
  EXPECT_TRUE(fs::is_directory(folder.Path() + "/taken.qcd"));
  EXPECT_EQ(ReadAll(old), "old");
  EXPECT_EQ(EntryCount(folder.Path()), 2u);
  EXPECT_NE(log.Text().find("missing/new.qcd"), std::string::npos);
  EXPECT_NE(log.Text().find("taken.qcd\": finding the file to replace failed (Is a directory)"),
            std::string::npos);
}

// A new file is as private as the user's mask makes any new file (a child sets each mask).
TEST(AtomicFile, ANewFileTakesTheUsersMask) {
  rezfix::TempFolder folder;
  for (const mode_t mask : {022, 077, 002}) {
    const std::string path = folder.Path() + "/new" + std::to_string(mask) + ".sav";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      umask(mask);
      _exit(Write(path, "x") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0666 & ~mask)) << "mask 0" << std::oct
                                                                        << mask;
  }
}

// A child whose files may not grow past 100 bytes answers false for a 292-byte write.
TEST(AtomicFile, AFullDiskKeepsTheOldFile) {
  rezfix::TempFolder folder;
  const std::string path = folder.Write("CargoLayout.qcd", std::string(292, 'a'));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(Write(path, std::string(292, 'b')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write answered false";
  EXPECT_EQ(ReadAll(path), std::string(292, 'a'));
  EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// A child rewriting the file in a loop, killed at random moments, leaves one whole version.
TEST(AtomicFile, AKilledWriterLeavesAWholeFile) {
  rezfix::TempFolder folder;
  const std::string a(4096, 'a');
  const std::string b(8192, 'b');
  const std::string path = folder.Write("BlockerLayout00.qbd", a);
  ZanSeedRand(7);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        Write(path, i % 2 == 0 ? b : a);
      }
    }
    usleep(static_cast<useconds_t>(1000 + ZanRand() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = ReadAll(path);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

// Each step failing in turn (as a full disk, a read-only folder or a failing device would make
// it fail): the old file stays whole, nothing is left beside it, and the log names the file, the
// step and the system's own words for the cause.
struct StepCase {
  const char* name;
  EFileWriteStep step;
  int error;
  bool replaced;
};

const StepCase kStepCases[] = {
    {"read-only folder", EFileWriteStep::Create, EROFS, false},
    {"permissions", EFileWriteStep::Permissions, EPERM, false},
    {"full disk", EFileWriteStep::Write, ENOSPC, false},
    {"flush", EFileWriteStep::Flush, EIO, false},
    {"rename", EFileWriteStep::Rename, EACCES, false},
    {"folder flush after the rename", EFileWriteStep::FlushFolder, EIO, true},
};

class AtomicFileStepTest : public ::testing::TestWithParam<StepCase> {
protected:
  void TearDown() override { SetFileWriteFault({}); }
};

TEST_P(AtomicFileStepTest, AFailedStepKeepsTheOldFileAndLogsItsCause) {
  const StepCase& c = GetParam();
  rezfix::TempFolder folder;
  const std::string path = folder.Write("VirezaduVuvuziv.ini", std::string("old"));
  SetFileWriteFault([&](const std::string& target, EFileWriteStep step) {
    return target == path && step == c.step ? c.error : 0;
  });
  LogCapture log;
  FileWriteFailure failure;
  EXPECT_EQ(WriteFileAtomic(path, "new", 3, &failure), c.replaced);
  EXPECT_EQ(ReadAll(path), c.replaced ? "new" : "old");
  EXPECT_EQ(EntryCount(folder.Path()), 1u) << "no temporary file stays";
  const std::string line = "Cannot write \"" + path + "\": " + FileWriteStepText(c.step) +
                           " failed (" + std::strerror(c.error) + ")";
  EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
  if (!c.replaced) {
    EXPECT_EQ(failure.step, c.step);
    EXPECT_EQ(failure.error, c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileStepTest, ::testing::ValuesIn(kStepCases),
                         ZanNameFromLabel());

// The first failure of a run is said on standard error, once, with its cause; later ones only
// go to the log.
TEST(AtomicFile, AFailingRunSaysSoOnceOnStandardError) {
  rezfix::TempFolder folder;
  const std::string errors = folder.Path() + "/stderr.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    freopen(errors.c_str(), "w", stderr);
    SetFileWriteFault([](const std::string&, EFileWriteStep step) {
      return step == EFileWriteStep::Write ? ENOSPC : 0;
    });
    const bool any = Write(folder.Path() + "/a.sav", "x") || Write(folder.Path() + "/b.ini", "y");
    std::fflush(stderr);
    _exit(any ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string text = ReadAll(errors);
  EXPECT_EQ(text, "Cannot write \"" + folder.Path() + "/a.sav\": writing failed (" +
                      std::strerror(ENOSPC) + ")\n");
}

// A file the player made a symbolic link (to a synced folder, say) is written through: the link
// stays, the file at its end takes the bytes and keeps its mode, and the temporary lies beside
// that file, so the rename never crosses file systems. An end that is not a regular file, or one
// in a folder that is not there, is refused, the link and whatever it leads to as they were.
struct LinkCase {
  const char* name;
  // The link's text, relative to the folder the link is in ("<far>" is the far folder).
  std::vector<std::string> chain;
  // What the chain leads to: "file" (holding "old"), "missing", "folder", "pipe".
  const char* end;
  int error;  // 0: replaced
  EFileWriteStep step = EFileWriteStep::Resolve;  // the step refused
};

const LinkCase kLinkCases[] = {
    {"absolute link to a file elsewhere", {"<far>/Game.ini"}, "file", 0},
    {"relative link to a file elsewhere", {"../far/Game.ini"}, "file", 0},
    {"two links in a row", {"<far>/hop", "Game.ini"}, "file", 0},
    {"link to a file not made yet", {"<far>/Game.ini"}, "missing", 0},
    {"link to a folder", {"<far>/Game.ini"}, "folder", EISDIR},
    {"link to a pipe", {"<far>/Game.ini"}, "pipe", EINVAL},
    {"link into a folder not made", {"<far>/gone/Game.ini"}, "missing", ENOENT,
     EFileWriteStep::Create},
};

class AtomicFileLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AtomicFileLinkTest, ALinkIsWrittenThroughAndStaysALink) {
  const LinkCase& c = GetParam();
  rezfix::TempFolder root;
  const fs::path near = fs::path(root.Path()) / "near";
  const fs::path far = fs::path(root.Path()) / "far";
  fs::create_directories(near);
  fs::create_directories(far);
  const fs::path end = far / "Game.ini";
  const std::string kind = c.end;
  if (kind == "file") {
    std::ofstream(end) << "old";
    fs::permissions(end, fs::perms(0604));
  } else if (kind == "folder") {
    fs::create_directory(end);
  } else if (kind == "pipe") {
    ASSERT_EQ(mkfifo(end.c_str(), 0600), 0);
  }
  const auto text = [&](std::string link) {
    const size_t at = link.find("<far>");
    return at == std::string::npos ? link : link.replace(at, 5, far.string());
  };
  const fs::path path = near / "VirezaduVuvuziv.ini";
  fs::create_symlink(text(c.chain[0]), path);
  if (c.chain.size() > 1) {
    fs::create_symlink(text(c.chain[1]), far / "hop");
  }
  LogCapture log;
  FileWriteFailure failure;
  EXPECT_EQ(WriteFileAtomic(path.string(), "new", 3, &failure), c.error == 0);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(fs::read_symlink(path).string(), text(c.chain[0]));
  EXPECT_EQ(EntryCount(near.string()), 1u) << "nothing beside the link";
  const size_t ends = c.error == 0 || kind != "missing" ? 1 : 0;
  EXPECT_EQ(EntryCount(far.string()), c.chain.size() - 1 + ends)
      << "nothing beside the end and the hop";
  if (c.error == 0) {
    EXPECT_EQ(ReadAll(end.string()), "new");
    if (kind == "file") {
      EXPECT_EQ(fs::status(end).permissions(), fs::perms(0604)) << "the end's own mode";
    }
    return;
  }
  EXPECT_EQ(failure.step, c.step);
  EXPECT_EQ(failure.error, c.error);
  if (kind == "missing") {
    EXPECT_FALSE(fs::exists(far / "gone")) << "no folder made";
  } else {
    EXPECT_EQ(kind == "folder" ? fs::is_directory(end) : fs::is_fifo(end), true);
  }
  const std::string line = "Cannot write \"" + path.string() + "\": " +
                           FileWriteStepText(c.step) + " failed (" + std::strerror(c.error) + ")";
  EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Links, AtomicFileLinkTest, ::testing::ValuesIn(kLinkCases),
                         ZanNameFromLabel());

// Links that never end (a loop, or a link to itself) are refused without a file made anywhere.
TEST(AtomicFile, ALinkLoopIsRefused) {
  rezfix::TempFolder folder;
  const fs::path a = fs::path(folder.Path()) / "a.sav";
  const fs::path b = fs::path(folder.Path()) / "b.sav";
  fs::create_symlink("b.sav", a);
  fs::create_symlink("a.sav", b);
  fs::create_symlink("self.ini", fs::path(folder.Path()) / "self.ini");
  LogCapture log;
  for (const fs::path& path : {a, fs::path(folder.Path()) / "self.ini"}) {
    FileWriteFailure failure;
    EXPECT_FALSE(WriteFileAtomic(path.string(), "x", 1, &failure)) << path;
    EXPECT_EQ(failure.error, ELOOP) << path;
  }
  EXPECT_EQ(EntryCount(folder.Path()), 3u);
}

// A chain of links is followed as far as the system's own lookup follows one, so a file the game
// can read through its links it can also save through them, and one it cannot is refused.
TEST(AtomicFile, ALinkChainIsFollowedAsFarAsTheSystemFollowsIt) {
  for (const int links : {40, 41}) {
    rezfix::TempFolder folder;
    const fs::path root = folder.Path();
    std::ofstream(root / "end.sav") << "old";
    std::string previous = "end.sav";
    for (int n = 1; n <= links; ++n) {
      const std::string name = "link" + std::to_string(n);
      fs::create_symlink(previous, root / name);
      previous = name;
    }
    const fs::path path = root / previous;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool readable = fd >= 0;
    if (readable) {
      close(fd);
    }
    FileWriteFailure failure;
    EXPECT_EQ(WriteFileAtomic(path.string(), "new", 3, &failure), readable) << links << " links";
    EXPECT_EQ(ReadAll((root / "end.sav").string()), readable ? "new" : "old") << links << " links";
    if (!readable) {
      EXPECT_EQ(failure.error, ELOOP) << links << " links";
    }
    EXPECT_EQ(EntryCount(folder.Path()), static_cast<size_t>(links) + 1) << links << " links";
  }
}

// Links changed while a write is under way (between finding the file and renaming over it): the
// file the link named when the write began takes the bytes, whole; a link put in that file's place
// is replaced, never followed, so nothing outside the chain is written and no file is torn.
TEST(AtomicFile, LinksChangedDuringAWriteNeverTearOrReachAnotherFile) {
  rezfix::TempFolder folder;
  const fs::path root = folder.Path();
  const fs::path link = root / "VirezaduVuvuziv.ini";
  const fs::path first = root / "first.ini";
  const fs::path second = root / "second.ini";
  std::ofstream(first) << "first";
  std::ofstream(second) << "second";
  fs::create_symlink("first.ini", link);
  std::function<void()> change;
  SetFileWriteFault([&](const std::string&, EFileWriteStep step) {
    if (step == EFileWriteStep::Rename && change) {
      change();
      change = nullptr;
    }
    return 0;
  });
  change = [&] {
    fs::remove(link);
    fs::create_symlink("second.ini", link);
  };
  EXPECT_TRUE(Write(link.string(), "new"));
  EXPECT_EQ(ReadAll(first.string()), "new") << "the file named when the write began";
  EXPECT_EQ(ReadAll(second.string()), "second");
  EXPECT_EQ(fs::read_symlink(link), "second.ini");
  change = [&] {
    fs::remove(second);
    fs::create_symlink("first.ini", second);
  };
  EXPECT_TRUE(Write(link.string(), "newer"));
  SetFileWriteFault({});
  EXPECT_FALSE(fs::is_symlink(second)) << "the link in the file's place is replaced";
  EXPECT_EQ(ReadAll(second.string()), "newer");
  EXPECT_EQ(ReadAll(first.string()), "new") << "not reached through the link put there";
  EXPECT_EQ(EntryCount(folder.Path()), 3u);
}

// Only our own leftovers from before this start go: "<file of ours>.writing.XXXXXX", a regular
// file, older than the start; another program's "<its file>.writing.XXXXXX" in the same folder
// stays, and so does a player's own copy whose last six characters look like mkstemp's
// ("Game.ini.backup").
TEST(AtomicFile, StaleTemporariesOfOurFilesAreRemovedAndNothingElse) {
  rezfix::TempFolder folder;
  const std::time_t start = std::time(nullptr);
  const auto make = [&](const std::string& name, bool old) {
    const std::string path = folder.Write(name, std::string("x"));
    if (old) {
      const utimbuf times{start - 100, start - 100};
      utime(path.c_str(), &times);
    }
  };
  make("VirezaduVuvuziv.ini.writing.a1B2c3", true);
  make("VirezaduVuvuziv_Delivery_1-2.sav.writing.Zz9yX8", true);
  make("registry.ini.writing.Qq1Ww2", true);
  make("VirezaduVuvuziv.ini.writing.d4E5f6", false);
  make("VirezaduVuvuziv.ini", true);
  make("VirezaduVuvuziv.ini.backup", true);
  make("VirezaduVuvuziv_Delivery_1-2.sav.a1B2c3", true);
  make("notes.txt.writing.a1B2c3", true);
  make("other.ini.writing.a1B2c3", true);
  make("Other_Delivery_1-2.sav.writing.Zz9yX8", true);
  make(".VirezaduVuvuziv_x.sav.writing.Zz9yX8", true);
  make("VirezaduVuvuziv.ini.writing.a1B2c", true);
  make("VirezaduVuvuziv.ini.writing.a1B2c3.bak", true);
  make("VirezaduVuvuziv.iniwriting.a1B2c3", true);
  make(".ini.writing.a1B2c3", true);
  folder.MakeDir("VirezaduVuvuziv_Relax_1-2.sav.writing.q1w2e3");
  EXPECT_EQ(RemoveStaleWriteTemporaries(
                folder.Path(), {"VirezaduVuvuziv.ini", "registry.ini", "VirezaduVuvuziv_*.sav"},
                start),
            3);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".VirezaduVuvuziv_x.sav.writing.Zz9yX8",
                                            ".ini.writing.a1B2c3",
                                            "Other_Delivery_1-2.sav.writing.Zz9yX8",
                                            "VirezaduVuvuziv.ini",
                                            "VirezaduVuvuziv.ini.backup",
                                            "VirezaduVuvuziv.ini.writing.a1B2c",
                                            "VirezaduVuvuziv.ini.writing.a1B2c3.bak",
                                            "VirezaduVuvuziv.ini.writing.d4E5f6",
                                            "VirezaduVuvuziv.iniwriting.a1B2c3",
                                            "VirezaduVuvuziv_Delivery_1-2.sav.a1B2c3",
                                            "VirezaduVuvuziv_Relax_1-2.sav.writing.q1w2e3",
                                            "notes.txt.writing.a1B2c3",
                                            "other.ini.writing.a1B2c3"}));
}

// A killed write through a link leaves its temporary beside the file the link leads to; it goes
// too, and only it: the far folder's other files, fresh temporaries and the link's own stay.
TEST(AtomicFile, StaleTemporariesBesideALinkedFileAreRemovedToo) {
  rezfix::TempFolder root;
  const fs::path near = fs::path(root.Path()) / "near";
  const fs::path far = fs::path(root.Path()) / "far";
  fs::create_directories(near);
  fs::create_directories(far);
  const std::time_t start = std::time(nullptr);
  const auto make = [&](const fs::path& path, bool old) {
    std::ofstream(path) << "x";
    if (old) {
      const utimbuf times{start - 100, start - 100};
      utime(path.c_str(), &times);
    }
  };
  make(far / "Synced.ini", true);
  fs::create_symlink(far / "Synced.ini", near / "VirezaduVuvuziv.ini");
  fs::create_symlink(far / "Other.ini", near / "notes.ini");
  make(far / "Synced.ini.writing.a1B2c3", true);
  make(far / "Synced.ini.writing.d4E5f6", false);
  make(far / "Other.ini.writing.a1B2c3", true);
  make(far / "Synced.ini.writing.a1B2c", true);
  EXPECT_EQ(RemoveStaleWriteTemporaries(near.string(), {"VirezaduVuvuziv.ini"}, start), 1);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(far)) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Other.ini.writing.a1B2c3", "Synced.ini",
                                            "Synced.ini.writing.a1B2c",
                                            "Synced.ini.writing.d4E5f6"}));
  EXPECT_TRUE(fs::is_symlink(near / "VirezaduVuvuziv.ini"));
}

}  // namespace
