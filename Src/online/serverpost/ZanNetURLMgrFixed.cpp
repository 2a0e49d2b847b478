/*
 * Answers each GetURL with the suffix itself, so neither the earlier hosts nor a random server
 * play a part.
 */
#include "online/serverpost/ZanNetURLMgrFixed.h"

bool CZanNetURLMgrFixed::Init(const char* suffix) {
  m_sSuffix = suffix != nullptr ? suffix : "";
  m_bInitialised = true;
  return true;
}

void CZanNetURLMgrFixed::Term() {
  m_sSuffix.clear();
  m_bInitialised = false;
}

std::string CZanNetURLMgrFixed::GetURL(const std::string& current, const std::string& previous) {
  return m_sSuffix;
}
