#pragma once

#include <string>

// "https://HOST/PATH" (http:// when plain), with exactly one slash between host and path.
std::string NetBuildUrl(const char* host, const char* path, bool plainHttp);
// False for an address libcurl's parser refuses (spaces, control characters, ...).
bool NetIsUrlAccepted(const std::string& url);
