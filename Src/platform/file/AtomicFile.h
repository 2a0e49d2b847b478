#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Writes a whole file so that it is never seen torn: the bytes go to a temporary file beside the
// target ("<target>.writing.XXXXXX"), which is flushed to disk and renamed over it, and then the
// folder is flushed so that the rename itself survives a power cut. The replaced file's
// permissions are kept (a new file is an ordinary one: 0666 narrowed by the user's mask). A path
// that is a symbolic link is written through: the file at the end of its links is the target
// (made when missing), and the links stay as the player set them up. On any failure the temporary
// file is removed, the old file stays as it was, the answer is false and, when asked for,
// *failure says why; a target that is anything but a regular file (a folder, a pipe, a device) is
// refused.
struct FileWriteFailure;
bool WriteFileAtomic(const std::string& path, const void* data, size_t size,
                     FileWriteFailure* failure = nullptr);

// The steps of a write, in order; a failure names the one that failed.
enum class EFileWriteStep {
  Resolve,
  Create,
  Permissions,
  Write,
  Flush,
  Close,
  Rename,
  FlushFolder
};
const char* FileWriteStepText(EFileWriteStep step);

// One failed write: the target, the step and the system's error number.
struct FileWriteFailure {
  std::string path;
  EFileWriteStep step = EFileWriteStep::Create;
  int error = 0;
};
// "Cannot write \"<path>\": <step> failed (<system's error text>)", without a line break.
std::string DescribeFileWriteFailure(const FileWriteFailure& failure);

// Every failure is handed to the listener (the program's log installs one when it opens); the
// first failure of a run is also written to standard error, so a player without a log still
// hears once that something could not be saved, and why.
using FileWriteListener = void (*)(const FileWriteFailure& failure);
void SetFileWriteListener(FileWriteListener listener);

// For tests: asked before each step; a non-zero answer is taken as that step's error number and
// the step fails as if the system had refused it. An empty function removes the fault. Either
// starts the run afresh for the notice on standard error.
using FileWriteFault = std::function<int(const std::string& path, EFileWriteStep step)>;
void SetFileWriteFault(FileWriteFault fault);

// Removes from the folder the temporary files this writer leaves when it is killed mid-write
// ("<target>.writing.XXXXXX", where the target's name matches one of the given shell patterns,
// such as "Game.ini" or "Game_*.sav", so no other program's file is touched) whose last change is
// older than notAfter, so a copy still writing is never disturbed. For a target in the folder
// that is a symbolic link, those beside the file it leads to go too. Answers how many went.
int RemoveStaleWriteTemporaries(const std::string& folder, const std::vector<std::string>& targets,
                                std::time_t notAfter);
