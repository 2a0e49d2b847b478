/*
 * Exercises the Win32-style system calls: GUID creation, memory status, module and user names, and
 * registry writes that end up in an ini-style file. The memory override and the registry file are
 * global settings, so a test that sets one clears it again before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include <sys/stat.h>

#include "platform/win32/Registry.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/SystemInfo.h"

#include <filesystem>
#include <unistd.h>

namespace {

TEST(SystemInfoTest, GuidsAreRandomVersionFour) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), 0);
    // The top four bits of Data3 hold the version, so 0x4ABC shifted right by 12 gives 4. The top
    // two bits of Data4[0] hold the variant and must be 10, which allows 0x80 to 0xBF.
    EXPECT_EQ(guid.Data3 >> 12, 4);
    EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80);
    // The raw bytes serve as the set key. The length is passed explicitly because a GUID may
    // contain zero bytes, which would cut a C string short.
    seen.insert(std::string(reinterpret_cast<const char*>(&guid), sizeof guid));
  }
  EXPECT_EQ(seen.size(), 64u);
  EXPECT_NE(CoCreateGuid(nullptr), 0);
}

TEST(SystemInfoTest, AvailableMemoryCanBeSetForTests) {
  MEMORYSTATUS status{};
  SetAvailableMemoryOverride(200u * 1024 * 1024);
  GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwAvailPhys, 200u * 1024 * 1024);
  // Clearing the override brings back figures that vary by machine, so only their relation to each
  // other is checked.
  SetAvailableMemoryOverride(std::nullopt);
  GlobalMemoryStatus(&status);
  EXPECT_GT(status.dwAvailPhys, 0u);
  EXPECT_GE(status.dwTotalPhys, status.dwAvailPhys);
}

TEST(SystemInfoTest, ModuleAndUserNamesFitOrFail) {
  char path[4096];
  ASSERT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
  EXPECT_EQ(path[0], '/');
  // Two bytes cannot hold the path, and the call reports 0 instead of a shortened name.
  char tiny[2];
  EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, sizeof tiny), 0u);
  char name[256];
  DWORD size = sizeof name;
  ASSERT_TRUE(GetUserNameA(name, &size));
  // The size goes in as the buffer's capacity and comes back as the length with its terminator, so
  // a three-letter name gives 4. A capacity of 1 has room for the terminator alone and fails.
  EXPECT_EQ(size, std::strlen(name) + 1);
  DWORD small = 1;
  EXPECT_FALSE(GetUserNameA(name, &small));
}

TEST(RegistryTest, ValuesGoToTheRegistryFileUnderTheirKeyPath) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("registry_" + std::to_string(getpid()) + ".ini"))
          .string();
  std::filesystem::remove(file);
  HKEY key = nullptr;
  // With no registry file set, creating a key is denied, so nothing can be written by accident.
  SetRegistryFile(nullptr);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Maker\\Game", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  SetRegistryFile(file.c_str());
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Maker\\Game", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char text[] = "v1.0";
  EXPECT_EQ(RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           sizeof text),
            ERROR_SUCCESS);
  // A value of type 4 is refused, and the read below shows that the text stored before it is still
  // there.
  EXPECT_EQ(RegSetValueExA(key, "Version", 0, 4, reinterpret_cast<const BYTE*>(text), 4),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Reading through the profile call proves the layout: the key path is the section name and the
  // value name is the entry.
  char value[32];
  GetPrivateProfileStringA("Software\\Maker\\Game", "Version", "", value, sizeof value,
                           file.c_str());
  EXPECT_STREQ(value, "v1.0");
  // The same value again leaves the file as it was (a write replaces the file, so its inode);
  // a longer one that begins alike is written.
  const auto inode = [&file] {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto before = inode();
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Maker\\Game", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           sizeof text),
            ERROR_SUCCESS);
  EXPECT_EQ(inode(), before);
  // This text starts with the stored "v1.0", so a comparison that stopped at the shorter length
  // would take them as equal and skip the write.
  const char longer[] = "v1.0.1";
  EXPECT_EQ(RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(longer),
                           sizeof longer),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  GetPrivateProfileStringA("Software\\Maker\\Game", "Version", "", value, sizeof value,
                           file.c_str());
  EXPECT_STREQ(value, "v1.0.1");
  SetRegistryFile(nullptr);
  std::filesystem::remove(file);
}

}  // namespace
