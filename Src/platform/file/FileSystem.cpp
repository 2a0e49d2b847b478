/*
 * Wraps POSIX calls on paths, descriptors and C streams, turning their error codes into plain
 * answers. Queries by path use stat when links are to be followed and lstat when the link itself
 * matters. The two functions that open regular files share OpenRegular, which checks the opened
 * descriptor, and close it before they return.
 */
#include "platform/file/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// Opens a regular file for reading; anything else in its place counts as missing.
int OpenRegular(const std::string& path) {
  // O_NONBLOCK lets the open of a pipe with no writer return at once. The type is then checked on
  // the descriptor, not the path, so the file tested is the very one that is read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

size_t ReadUpTo(int fd, uint8_t* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, data + got, size - got);
    // End of file and a read error both stop the loop, so the caller sees a short count for
    // either.
    if (n <= 0) {
      break;
    }
    got += static_cast<size_t>(n);
  }
  return got;
}

EPathKind KindOf(mode_t mode) {
  if (S_ISLNK(mode)) {
    return EPathKind::Link;
  }
  if (S_ISDIR(mode)) {
    return EPathKind::Folder;
  }
  return S_ISREG(mode) ? EPathKind::File : EPathKind::Other;
}

}  // namespace

PathStatus PathStatusNoFollow(const std::string& path) {
  struct stat info {};
  // Any failure answers Missing, even a folder that may not be searched; IsPathFree is the
  // stricter test.
  if (lstat(path.c_str(), &info) != 0) {
    return {};
  }
  return {KindOf(info.st_mode), static_cast<uint64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtime)};
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool IsPathFree(const std::string& path) {
  struct stat info {};
  // ENOTDIR means an earlier part of the path is not a folder, so nothing can exist below it.
  return lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<uint64_t> RegularFileSize(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(info.st_size);
}

bool MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  // An existing file at the new name is replaced.
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string CurrentFolder() {
  std::string folder(256, '\0');
  while (getcwd(folder.data(), folder.size()) == nullptr) {
    // ERANGE only means the buffer is too small, so it doubles from 256 to 512 and on; other
    // errors give up.
    if (errno != ERANGE) {
      return {};
    }
    folder.resize(folder.size() * 2);
  }
  // Cuts the unused zero bytes after the path, which would otherwise count in the string's length.
  folder.resize(folder.find('\0'));
  return folder;
}

bool ListFolder(const std::string& folder, std::vector<std::string>* names) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      // Names are appended; what the caller's list already holds stays.
      names->push_back(name);
    }
  }
  closedir(dir);
  return true;
}

bool IsReadableRegularFile(const std::string& path) {
  const int fd = OpenRegular(path);
  if (fd < 0) {
    return false;
  }
  close(fd);
  return true;
}

std::optional<size_t> ReadRegularFile(const std::string& path, void* data, size_t size) {
  const int fd = OpenRegular(path);
  if (fd < 0) {
    return std::nullopt;
  }
  const size_t got = ReadUpTo(fd, static_cast<uint8_t*>(data), size);
  close(fd);
  return got;
}

bool SeekStream(FILE* file, uint64_t position) {
  // The limit is tested before the cast, as a larger value would not fit a signed 64-bit offset.
  return position <= INT64_MAX && fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

std::optional<uint64_t> StreamPosition(FILE* file) {
  const off_t at = ftello(file);
  return at >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(at)) : std::nullopt;
}

size_t WriteStream(FILE* file, const void* data, size_t size) {
  return size > 0 ? std::fwrite(data, 1, size, file) : 0;
}

std::optional<uint64_t> StreamFileSize(FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || info.st_size < 0) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(info.st_size);
}
