#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The file system as the layers above see it: folders, entries and the positions of open
// streams. Paths are the system's own; nothing here logs or retries, the callers decide.

// What a path names when a link at its end is not followed.
enum class EPathKind { Missing, File, Folder, Link, Other };
struct PathStatus {
  EPathKind kind = EPathKind::Missing;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970
};
PathStatus PathStatusNoFollow(const std::string& path);

// Whether anything is at the path, through any links; false too when the system cannot say.
bool PathExists(const std::string& path);
// True only when the system says nothing is at the path (a link at its end not followed): a
// path whose status cannot be read is never taken as free.
bool IsPathFree(const std::string& path);
// Whether the path leads (through any links) to a folder.
bool IsFolder(const std::string& path);
// The size of the regular file the path leads to, or nothing for a missing path, a folder, a
// pipe or a device.
std::optional<uint64_t> RegularFileSize(const std::string& path);

// Makes one folder, private to the user; true when it is made or the name is taken already (by
// a folder or anything else: the caller checks what is there).
bool MakeFolder(const std::string& path);
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

// The process's working folder; empty when the system cannot say.
std::string CurrentFolder();

// A folder's entry names without "." and "..", in the order the system lists them. False when
// the folder cannot be listed.
bool ListFolder(const std::string& folder, std::vector<std::string>* names);

// Whether a regular file is there that can be opened for reading. The test opens without
// waiting, so a pipe in its place cannot hang the caller.
bool IsReadableRegularFile(const std::string& path);
// Reads up to size bytes from the start of a regular file, opened as the test above does;
// nothing when it cannot be opened or is no regular file.
std::optional<size_t> ReadRegularFile(const std::string& path, void* data, size_t size);

// Positions beyond 2 GB for open streams.
bool SeekStream(FILE* file, uint64_t position);
std::optional<uint64_t> StreamPosition(FILE* file);
// Writes the bytes to an open stream; answers how many went (fewer on a failure).
size_t WriteStream(FILE* file, const void* data, size_t size);
// The size of the file under an open stream, or nothing when the system cannot say.
std::optional<uint64_t> StreamFileSize(FILE* file);
