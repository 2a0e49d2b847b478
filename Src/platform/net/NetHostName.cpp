/*
 * Walks a host name label by label from the left, refusing it at the first bad label, and judges
 * the last label once more at the end.
 */
#include "platform/net/NetHostName.h"

namespace {

bool IsLabelChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsPlainLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
    return false;
  }
  for (char c : label) {
    if (!IsLabelChar(c)) {
      return false;
    }
  }
  return true;
}

bool IsAllDigits(std::string_view label) {
  for (char c : label) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

}  // namespace

bool NetIsPlainHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) {
    return false;
  }
  std::string_view rest = host;
  std::string_view label;
  while (true) {
    const auto dot = rest.find('.');
    // Without a dot this takes the whole rest; after a trailing dot the rest is empty, and the
    // empty label is refused.
    label = rest.substr(0, dot);
    if (!IsPlainLabel(label)) {
      return false;
    }
    if (dot == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(dot + 1);
  }
  return !IsAllDigits(label);
}
