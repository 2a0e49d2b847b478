#pragma once

#include <cstddef>
#include <string>

// Writes a whole file so that it is never seen torn: the bytes go to a temporary file beside the
// target, which is flushed to disk and renamed over it. On any failure the temporary file is
// removed, the old file stays as it was, a log line names the path and the reason, and the
// answer is false.
bool ZanWriteFileAtomic(const std::string& path, const void* data, size_t size);
