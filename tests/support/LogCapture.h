#pragma once

#include <string>

// Opens the program's log on a scratch file for the life of the object, so tests can read
// what was logged.
class LogCapture {
public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  // Everything logged since the capture began.
  std::string Text() const;

private:
  std::string m_Path;
};
