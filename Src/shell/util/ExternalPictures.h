#pragma once

#include <string>

class CVirtPage;

// Pictures a build names in its info files, read from the program's folder. The names are
// outside input: only a plain file name is joined to the folder, so a name cannot reach
// another folder.

// A plain name: not empty, no '/' or '\', not "." or "..", no control character.
bool IsPlainFileName(const std::string& name);
// The picture's path beside the program; empty (with a log line) for a name that is not plain.
std::string ExternalPicturePath(const std::string& name);
// Whether the named picture is there to be read.
bool ExternalPictureExists(const std::string& name);
// The file decoded into a new texture that then replaces the page's; a file that is missing or
// does not decode leaves the page as it was.
bool LoadPageFromFile(CVirtPage* page, const std::string& path);
bool LoadExternalPicture(CVirtPage* page, const std::string& name);
