/*
 * Builds a P-256 key and a matching X.509 certificate in memory, then writes both as PEM files.
 * The certificate's fields are filled in before it is signed, because the signature covers them. A
 * failure to make, sign or open something throws.
 */
#include "tests/support/SelfSignedCertificate.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace rp::test {

namespace {

using File = std::unique_ptr<FILE, decltype(&std::fclose)>;

File OpenForWriting(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path.string());
  return file;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate(const std::filesystem::path& folder)
    : certificate(folder / "server.crt"), key(folder / "server.key") {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), &X509_free);
  if (!pkey || !x509) throw std::runtime_error("no key or certificate could be made");
  // The version field counts from zero, so 2 means X.509 v3.
  X509_set_version(x509.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509.get()), 0);
  // Valid for one hour from now.
  X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
  X509_set_pubkey(x509.get(), pkey.get());
  X509_NAME* name = X509_get_subject_name(x509.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate requires.
  X509_set_issuer_name(x509.get(), name);
  if (X509_sign(x509.get(), pkey.get(), EVP_sha256()) == 0)
    throw std::runtime_error("the certificate cannot be signed");
  // No cipher is given, so the key is stored unencrypted and loads without a passphrase. The
  // temporary File closes at the end of the statement, which flushes the PEM text to disk.
  PEM_write_PrivateKey(OpenForWriting(key).get(), pkey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  PEM_write_X509(OpenForWriting(certificate).get(), x509.get());
}

}  // namespace rp::test
