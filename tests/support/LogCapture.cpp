/*
 * Points the global log at a scratch file, which Text opens afresh at each call.
 */
#include "LogCapture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "foundation/log/ZanLogFile.h"

LogCapture::LogCapture()
    : m_Path(::testing::TempDir() + "log_capture_" + std::to_string(getpid()) + ".txt") {
  // The process id keeps parallel test programs apart; a leftover file is removed before the log
  // opens.
  std::remove(m_Path.c_str());
  g_Log.Close();
  g_Log.Open(m_Path.c_str());
}

LogCapture::~LogCapture() {
  g_Log.Close();
  std::remove(m_Path.c_str());
}

std::string LogCapture::Text() const {
  std::ifstream in(m_Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
