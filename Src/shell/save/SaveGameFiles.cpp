/*
 * Keeps one saved-game file for each play mode and user, and moves the shared g_SaveBuffer to and
 * from it. Callers fill the buffer before WriteSaveFile and may use it only after ReadSaveFile
 * returns true. The write stamps a version byte that the read checks. A self test works on a file
 * of its own.
 */
#include "shell/save/SaveGameFiles.h"

#include <cstring>

#include "gameplay/common/GameplayGlobals.h"
#include "platform/file/AtomicFile.h"
#include "shell/common/GameGlobals.h"
#include "platform/file/FileStream.h"
#include "platform/file/FileSystem.h"
#include "shell/settings/GameSettings.h"
#include "shell/users/UserProfiles.h"
#include "shell/util/ShellLinks.h"
#include "shell/common/ShellLog.h"

std::array<uint8_t, kSaveBufferSize> g_SaveBuffer{};

namespace {

// The writer has logged the step and its cause; these are the game's own lines for it.
void LogWriteFailure(const std::string& path, const FileWriteFailure& failure) {
  if (failure.step == EFileWriteStep::Resolve || failure.step == EFileWriteStep::Create) {
    LogPrintf("CGameMgrBase::SaveGameDataToFile() - Call to CreateFile() failed!!!\n");
    LogPrintf("CGameMgrBase::SaveGameDataToFile() - User = %s\n", g_CurrentUser.Name.c_str());
    LogPrintf("CGameMgrBase::SaveGameDataToFile() - File = %s\n", path.c_str());
    return;
  }
  LogPrintf("CGameMgrBase::SaveGameDataToFile() - Call to fwrite() failed!!!\n");
  if (failure.step == EFileWriteStep::Write) {
    // The temporary file is gone: none of the bytes reached the saved game.
    LogPrintf("CGameMgrBase::SaveGameDataToFile() - dwBytesWritten = 0\n");
  }
}

// Each step of the self test goes to the log and, numbered, onto the screen.
void Report(const char* line) {
  LogPrintf("%s\n", line);
  ShowSpecialMessage(line);
}

}  // namespace

const char* SaveModeName(int32_t mode) {
  if (mode == kPlayModeDelivery) {
    return "Delivery";
  }
  return mode == kPlayModeRelax ? "Casual" : "Unknown";
}

bool BuildSaveFileName(int32_t mode, std::string* path) {
  EnsureCurrentUser();
  // The Guid becomes part of a file name, so anything but the plain form is refused and path stays
  // untouched.
  if (!IsPlainGuid(g_CurrentUser.Guid)) {
    LogPrintf("The player's Guid (%s) is not a plain Guid; no saved-game file is used.\n",
              g_CurrentUser.Guid.c_str());
    return false;
  }
  *path = g_sUserDataPath + kGameName + "_" + SaveModeName(mode) + "_" + g_CurrentUser.Guid +
          ".sav";
  // 511 characters pass and 512 do not. The path is filled in either way, so callers must go by
  // the result.
  return path->size() <= 511;
}

bool WriteSaveFile() {
  std::string path;
  if (!BuildSaveFileName(g_PlayMode, &path)) {
    return false;
  }
  // Stamped on every write, whatever the buffer held there. The buffer always goes out whole,
  // which is why ReadSaveFile can reject a shorter file as incomplete.
  g_SaveBuffer[kSaveVersionOffset] = kSaveVersion;
  FileWriteFailure failure;
  if (!WriteFileAtomic(path, g_SaveBuffer.data(), g_SaveBuffer.size(), &failure)) {
    LogWriteFailure(path, failure);
    return false;
  }
  LogPrintf("CGameMgrBase::SaveGameDataToFile() - Success!\n");
  return true;
}

bool ReadSaveFile() {
  std::string path;
  if (!BuildSaveFileName(g_PlayMode, &path)) {
    return false;
  }
  // A folder, a pipe or anything else in the file's place counts as missing.
  const std::optional<size_t> got = ReadRegularFile(path, g_SaveBuffer.data(), g_SaveBuffer.size());
  if (!got) {
    LogPrintf("CGameMgrBase::LoadGame_Internal() - Unable to open file (%s) for reading!\n",
              path.c_str());
    return false;
  }
  if (*got < g_SaveBuffer.size()) {
    LogPrintf("CGameMgrBase::LoadGame() - Unable to read all the data from the save file!\n");
    return false;
  }
  const uint8_t version = g_SaveBuffer[kSaveVersionOffset];
  // By now the buffer holds the file's bytes, so its former content is lost even though the load
  // is refused.
  if (version != kSaveVersion) {
    LogPrintf("CGameMgrBase::LoadGame() - Save file version mismatch! (%i / %i)\n", version,
              kSaveVersion);
    return false;
  }
  LogPrintf("CGameMgrBase::LoadGame_Internal() - Success!\n");
  return true;
}

// Looks only for a readable file. Size and version are checked in ReadSaveFile, so a true result
// does not promise that the game will load.
bool SaveFileExists(int32_t mode) {
  std::string path;
  if (!BuildSaveFileName(mode, &path)) {
    return false;
  }
  LogPrintf("CGameMgrBase::ExistValidSaveFile() sSaveFile = %s\n", path.c_str());
  const bool exists = IsReadableRegularFile(path);
  LogPrintf("CGameMgrBase::ExistValidSaveFile() returning: %s\n", exists ? "TRUE" : "FALSE");
  return exists;
}

bool DeleteCurrentSaveFile() {
  std::string path;
  // Without a valid path the removal is not tried.
  return BuildSaveFileName(g_PlayMode, &path) && RemoveFile(path);
}

// Moves a save that would not load off the normal path, so SaveFileExists stops finding it while
// its bytes are kept under the .bad name.
bool SetAsideCurrentSaveFile() {
  std::string path;
  if (!BuildSaveFileName(g_PlayMode, &path)) {
    return false;
  }
  const bool moved = RenameFile(path, path + ".bad");
  if (moved) {
    LogPrintf("The saved game %s could not be loaded; it was kept as %s.bad\n", path.c_str(),
              path.c_str());
  }
  return moved;
}

bool RunSaveFileTest() {
  Report("Performing save file read/write test.");
  // The fresh Guid and the _Test_ part keep the test away from the players' own saves.
  const std::string path = g_sUserDataPath + kGameName + "_Test_" + NewPlainGuid() + ".sav";
  LogPrintf("Test filename is: %s\n", path.c_str());
  CFileStream out;
  if (!out.Open(path, "wb")) {
    return false;
  }
  const int32_t value = 1234;
  // A failed write is reported but does not end the test; the reading still runs, and success
  // needs both.
  bool ok = out.Write(&value, sizeof value) == sizeof value;
  if (!ok) {
    Report("Data was NOT successfully written to the test file!");
  }
  // Closed before the file is opened again, so that the read finds the finished file.
  out.Close();
  int32_t back = 0;
  CFileStream in;
  const bool read = in.Open(path, "rb") && in.Read(&back, sizeof back) == sizeof back &&
                    back == value;
  in.Close();
  if (!read) {
    Report("Data was NOT successfully read from the test file!");
  }
  ok = ok && read;
  Report(ok ? "Save file read/write test succeeded!" : "Save file read/write test failed.");
  return ok;
}
