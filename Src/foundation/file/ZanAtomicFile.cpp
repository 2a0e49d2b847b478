/*
 * Replaces a file through a temporary one, the target path changing only in the last step, the
 * rename. The first step to fail is kept in step, and every failure after the temporary file
 * exists leaves through one clean-up block.
 */
#include "foundation/file/ZanAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/log/ZanLogFile.h"

namespace {

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
  // done.
  size_t done = 0;
  while (done < size) {
    const ssize_t wrote = write(fd, bytes + done, size - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      // A zero return sets no errno, so one is supplied for the log.
      if (wrote == 0) {
        errno = EIO;
      }
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The replaced file's permissions, else those of an ordinary new file (the temporary file
// starts private).
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  return stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
}

bool Fail(const std::string& path, const char* step, int error) {
  g_Log.PrintfAndKeep("Cannot write \"%s\": %s failed (%s)\n", path.c_str(), step,
                      std::strerror(error));
  return false;
}

}  // namespace

bool ZanWriteFileAtomic(const std::string& path, const void* data, size_t size) {
  // Kept in the target's folder because rename cannot cross file systems.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    return Fail(path, "creating the temporary file", errno);
  }
  const char* step = nullptr;
  if (fchmod(fd, ModeFor(path)) != 0) {
    step = "setting the permissions";
  } else if (!WriteAll(fd, static_cast<const uint8_t*>(data), size)) {
    step = "writing";
  } else if (fsync(fd) != 0) {
    step = "flushing";
  }
  // Saved at once, since close may overwrite errno.
  int error = errno;
  if (close(fd) != 0 && step == nullptr) {
    step = "closing";
    error = errno;
  }
  if (step == nullptr && std::rename(temp.c_str(), path.c_str()) != 0) {
    step = "renaming";
    error = errno;
  }
  if (step != nullptr) {
    unlink(temp.c_str());
    return Fail(path, step, error);
  }
  return true;
}
