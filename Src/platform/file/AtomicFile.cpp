#include "platform/file/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

namespace {

// A temporary is "<target>.writing.XXXXXX": mkstemp's six characters after a mark no player's
// own file is likely to carry, so that the clean-up at start never takes a file like
// "Game.ini.backup" for one of ours.
constexpr std::string_view kTempMark = ".writing.";
constexpr size_t kTempTail = 6;
// Links followed at most before a chain counts as a loop, as the system's own lookup allows.
constexpr int kMaxLinks = 40;

std::atomic<FileWriteListener> s_Listener{nullptr};
std::atomic<bool> s_bToldStderr{false};
std::mutex s_FaultMutex;
FileWriteFault s_Fault;

int InjectedError(const std::string& path, EFileWriteStep step) {
  const std::lock_guard<std::mutex> lock(s_FaultMutex);
  return s_Fault ? s_Fault(path, step) : 0;
}

bool Report(const std::string& path, EFileWriteStep step, int error, FileWriteFailure* out) {
  const FileWriteFailure failure{path, step, error};
  if (out != nullptr) {
    *out = failure;
  }
  if (!s_bToldStderr.exchange(true)) {
    std::fprintf(stderr, "%s\n", DescribeFileWriteFailure(failure).c_str());
  }
  if (const FileWriteListener listener = s_Listener.load()) {
    listener(failure);
  }
  return false;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t wrote = write(fd, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      if (wrote == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The process's file-creation mask, read without changing it (umask() would, for a moment, for
// every thread); 022 where the system does not say.
mode_t CreationMask() {
  FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) {
    return 022;
  }
  unsigned mask = 022;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "Umask: %o", &mask) == 1) {
      break;
    }
  }
  std::fclose(status);
  return static_cast<mode_t>(mask & 0777);
}

// The replaced file's permissions, else those of an ordinary new file, which the user's mask
// narrows as it would any other (the temporary file starts private).
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  return stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CreationMask());
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The path a link's text names: as written when absolute, else beside the link.
std::string LinkedPath(const std::string& link, const std::string& text) {
  if (!text.empty() && text.front() == '/') {
    return text;
  }
  const size_t slash = link.rfind('/');
  return (slash == std::string::npos ? std::string() : link.substr(0, slash + 1)) + text;
}

// The file a write of path replaces: path itself, or the end of its chain of symbolic links, so
// the links stay and the file they lead to takes the bytes. A missing end is a new file there. On
// failure errno says why: a loop, a folder (EISDIR) or another kind of file (EINVAL), which a
// rename would replace by a regular file.
bool ResolveTarget(const std::string& path, std::string* target) {
  std::string at = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0) {
      *target = at;
      return errno == ENOENT;
    }
    if (S_ISREG(info.st_mode)) {
      *target = at;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
      return false;
    }
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlink(at.c_str(), text.data(), text.size());
    if (length < 0) {
      return false;
    }
    text.resize(static_cast<size_t>(length));
    at = LinkedPath(at, text);
  }
  errno = ELOOP;
  return false;
}

// Runs one step: its injected error when a fault is set, else the step itself (true on success,
// errno set on failure).
template <typename Step>
bool Run(const std::string& path, EFileWriteStep step, int* error, Step&& body) {
  if (const int injected = InjectedError(path, step)) {
    *error = injected;
    return false;
  }
  if (!std::forward<Step>(body)()) {
    *error = errno;
    return false;
  }
  return true;
}

// Flushes the folder so that the rename is on disk too. Folders that cannot be flushed on this
// file system (EINVAL) count as flushed.
bool FlushFolder(const std::string& path) {
  const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    return false;
  }
  const bool flushed = fsync(dir) == 0 || errno == EINVAL;
  const int error = errno;
  close(dir);
  errno = error;
  return flushed;
}

bool IsTempTail(std::string_view tail) {
  if (tail.size() != kTempTail) {
    return false;
  }
  for (const char c : tail) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) {
      return false;
    }
  }
  return true;
}

// "<target>.writing.XXXXXX" where isTarget(target).
template <typename IsTarget>
bool IsTemporaryOf(std::string_view name, const IsTarget& isTarget) {
  const size_t added = kTempMark.size() + kTempTail;
  if (name.size() <= added) {
    return false;
  }
  const std::string_view target = name.substr(0, name.size() - added);
  return name.substr(target.size(), kTempMark.size()) == kTempMark &&
         IsTempTail(name.substr(name.size() - kTempTail)) && isTarget(std::string(target));
}

// Removes the folder's stale temporaries of the targets isTarget names; when links is given, the
// targets there that are symbolic links are noted in it, their temporaries lying where they lead.
template <typename IsTarget>
int RemoveTemporaries(const std::string& folder, std::time_t notAfter, const IsTarget& isTarget,
                      std::vector<std::string>* links) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return 0;
  }
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string path = prefix + entry->d_name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
      continue;
    }
    if (links != nullptr && S_ISLNK(info.st_mode) && isTarget(entry->d_name)) {
      links->push_back(path);
    } else if (IsTemporaryOf(entry->d_name, isTarget) && S_ISREG(info.st_mode) &&
               info.st_mtime < notAfter && unlink(path.c_str()) == 0) {
      ++removed;
    }
  }
  closedir(dir);
  return removed;
}

}  // namespace

const char* FileWriteStepText(EFileWriteStep step) {
  switch (step) {
    case EFileWriteStep::Resolve: return "finding the file to replace";
    case EFileWriteStep::Create: return "creating the temporary file";
    case EFileWriteStep::Permissions: return "setting the permissions";
    case EFileWriteStep::Write: return "writing";
    case EFileWriteStep::Flush: return "flushing";
    case EFileWriteStep::Close: return "closing";
    case EFileWriteStep::Rename: return "renaming";
    case EFileWriteStep::FlushFolder: return "flushing the folder";
  }
  return "writing";
}

std::string DescribeFileWriteFailure(const FileWriteFailure& failure) {
  return "Cannot write \"" + failure.path + "\": " + FileWriteStepText(failure.step) + " failed (" +
         std::strerror(failure.error) + ")";
}

void SetFileWriteListener(FileWriteListener listener) { s_Listener.store(listener); }

void SetFileWriteFault(FileWriteFault fault) {
  const std::lock_guard<std::mutex> lock(s_FaultMutex);
  s_Fault = std::move(fault);
  s_bToldStderr.store(false);
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size,
                     FileWriteFailure* failure) {
  std::string target;
  int error = 0;
  if (!Run(path, EFileWriteStep::Resolve, &error, [&] { return ResolveTarget(path, &target); })) {
    return Report(path, EFileWriteStep::Resolve, error, failure);
  }
  std::string temp = target + std::string(kTempMark) + std::string(kTempTail, 'X');
  int fd = -1;
  if (!Run(path, EFileWriteStep::Create, &error,
           [&] { return (fd = mkstemp(temp.data())) >= 0; })) {
    return Report(path, EFileWriteStep::Create, error, failure);
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  EFileWriteStep failed = EFileWriteStep::Permissions;
  const auto step = [&](EFileWriteStep which, auto&& body) {
    failed = which;
    return Run(path, which, &error, body);
  };
  bool ok = step(EFileWriteStep::Permissions, [&] { return fchmod(fd, ModeFor(target)) == 0; }) &&
            step(EFileWriteStep::Write, [&] { return WriteAll(fd, bytes, size); }) &&
            step(EFileWriteStep::Flush, [&] { return fsync(fd) == 0; });
  const int closeError = close(fd) == 0 ? 0 : errno;
  if (ok && closeError != 0) {
    ok = false;
    failed = EFileWriteStep::Close;
    error = closeError;
  }
  ok = ok && step(EFileWriteStep::Rename,
                  [&] { return std::rename(temp.c_str(), target.c_str()) == 0; });
  if (!ok) {
    unlink(temp.c_str());
    return Report(path, failed, error, failure);
  }
  // The file is replaced whole already; a folder that cannot be flushed is said, not undone.
  if (!Run(path, EFileWriteStep::FlushFolder, &error, [&] { return FlushFolder(target); })) {
    Report(path, EFileWriteStep::FlushFolder, error, nullptr);
  }
  return true;
}

int RemoveStaleWriteTemporaries(const std::string& folder, const std::vector<std::string>& targets,
                                std::time_t notAfter) {
  const auto ours = [&](const std::string& name) {
    return std::any_of(targets.begin(), targets.end(), [&](const std::string& pattern) {
      return fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
    });
  };
  std::vector<std::string> links;
  int removed = RemoveTemporaries(folder, notAfter, ours, &links);
  for (const std::string& link : links) {
    std::string target;
    if (ResolveTarget(link, &target)) {
      const std::string name = NameOf(target);
      removed += RemoveTemporaries(FolderOf(target), notAfter,
                                   [&](const std::string& candidate) { return candidate == name; },
                                   nullptr);
    }
  }
  return removed;
}
