/*
 * Makes a throwaway certificate authority and a server certificate signed with its key, all inside
 * the constructor. Keys come first, then the unsigned certificates, then extensions and
 * signatures, and last the PEM output. Any failure up to the signing returns early with the
 * strings empty, which IsValid reports through the missing authority path. The destructor deletes
 * the authority file.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// The context names both certificates because values such as "hash" and "keyid" are computed from
// the subject's or the issuer's key. X509_add_ext stores a copy, so the extension is freed here
// whether or not adding worked.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (ext == nullptr) {
    return false;
  }
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// Returns an unsigned certificate; the caller signs it once the extensions are in. A null issuer
// makes the certificate name itself as issuer, as the authority does.
Cert MakeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer) {
  Cert cert(X509_new());
  if (cert == nullptr) {
    return nullptr;
  }
  // The field counts from zero, so 2 means X.509 version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Starting an hour in the past tolerates small clock differences; the certificate ends 24 hours
  // from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer != nullptr ? issuer : cert.get()));
  return cert;
}

std::string Pem(bool (*write)(BIO*, void*), void* object) {
  Bio bio(BIO_new(BIO_s_mem()));
  if (bio == nullptr || !write(bio.get(), object)) {
    return {};
  }
  char* data = nullptr;
  // The pointer refers to memory owned by the BIO, so the text is copied before the BIO is freed
  // on return.
  const long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<size_t>(length));
}

bool WriteCert(BIO* bio, void* cert) { return PEM_write_bio_X509(bio, static_cast<X509*>(cert)); }

bool WriteKey(BIO* bio, void* key) {
  return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(key), nullptr, nullptr, 0, nullptr,
                                  nullptr);
}

std::string WriteTempFile(const std::string& text) {
  // A writable array, because mkstemp replaces the X characters in place with the name it chose.
  char path[] = "/tmp/zan-test-ca-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    return {};
  }
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!ok) {
    unlink(path);
    return {};
  }
  return path;
}

}  // namespace

TestCertificates::TestCertificates(const std::vector<std::string>& dnsNames) {
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (caKey == nullptr || serverKey == nullptr) {
    return;
  }
  Cert ca = MakeCert(caKey.get(), "Loopback Test Authority", 1, nullptr);
  Cert server = MakeCert(serverKey.get(), dnsNames.empty() ? "none" : dnsNames[0].c_str(), 2,
                         ca.get());
  if (ca == nullptr || server == nullptr) {
    return;
  }
  std::string names;
  for (const std::string& name : dnsNames) {
    names += (names.empty() ? "DNS:" : ",DNS:") + name;
  }
  // Order matters in this chain: the authority needs its subject key identifier before the
  // server's "keyid" can copy it, and each signature must follow the extensions it covers. The
  // first failure skips the rest.
  const bool ok =
      AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") &&
      AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") &&
      AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") &&
      X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0 &&
      AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") &&
      AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature") &&
      AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") &&
      AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid") &&
      (names.empty() || AddExtension(server.get(), ca.get(), NID_subject_alt_name, names)) &&
      X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0;
  if (!ok) {
    return;
  }
  m_sCertPem = Pem(&WriteCert, server.get());
  m_sKeyPem = Pem(&WriteKey, serverKey.get());
  m_sCaFile = WriteTempFile(Pem(&WriteCert, ca.get()));
}

TestCertificates::~TestCertificates() {
  if (!m_sCaFile.empty()) {
    unlink(m_sCaFile.c_str());
  }
}
