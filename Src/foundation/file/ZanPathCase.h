#pragma once

#include <string>
#include <string_view>

// Files made on a system that ignores case are reached here through names spelled in any case.
// Each component of relative ('/' or '\' between them) is resolved below base against what
// exists: the exact name first, else the first entry in name order that matches without case,
// else the component as spelled. An entry counts as existing even when it cannot be opened (a
// dangling link), so a name that is taken is never taken for free.
std::string ZanResolvePathNoCase(const std::string& base, std::string_view relative);

// Whether an entry of that path exists, links not followed.
bool ZanPathEntryExists(const std::string& path);
