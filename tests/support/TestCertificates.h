#pragma once

#include <string>
#include <vector>

// A certificate authority and a server certificate signed by it, made fresh with the OpenSSL
// library for one test: nothing is read from or kept on disk but the authority's PEM file, which
// the object removes again.
class TestCertificates {
public:
  // A server certificate valid for each of the DNS names.
  explicit TestCertificates(const std::vector<std::string>& dnsNames);
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;
  ~TestCertificates();

  bool IsValid() const { return !m_sCaFile.empty(); }
  const std::string& GetCertPem() const { return m_sCertPem; }
  const std::string& GetKeyPem() const { return m_sKeyPem; }
  // The authority's certificate as a PEM file, for the client to trust.
  const std::string& GetCaFile() const { return m_sCaFile; }

private:
  std::string m_sCertPem;
  std::string m_sKeyPem;
  std::string m_sCaFile;
};
