#pragma once

#include <string_view>

// True for a plain DNS host name: dot-separated labels of 1 to 63 letters, digits and inner
// hyphens, 253 characters at most, no trailing dot, and a last label that is not all digits (so
// no address literal passes). Nothing else may become part of a request's address.
bool NetIsPlainHostName(std::string_view host);
