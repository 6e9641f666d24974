/*
 * Builds a key pair and a matching X.509 certificate in memory, then writes the certificate, but
 * not the key, to the path it is given. The constructor does the work in a fixed order: key,
 * fields, extensions, signature, file. A failing step is reported as a test failure and throws
 * nothing. A server side can take the certificate and key from the object, while a client loads
 * the PEM file as its trust anchor.
 */
#pragma once
// A self-signed certificate for 127.0.0.1 and localhost, made with OpenSSL when a test starts
// (nothing secret is committed) and valid for a day. Its PEM file serves as the CA bundle the
// client is told to trust.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine::Testing {

class TestCertificate {
public:
    explicit TestCertificate(const std::filesystem::path& pemPath) : _pemPath(pemPath)
    {
        _key.reset(EVP_EC_gen("P-256"));
        _cert.reset(X509_new());
        if (!_key || !_cert) {
            ADD_FAILURE() << "OpenSSL could not make a key";
            return;
        }
        X509* cert = _cert.get();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Starting an hour in the past tolerates a clock that is slightly behind.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, _key.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        // Extensions must go in before X509_sign, because the signature covers them.
        AddExtension(NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        if (X509_sign(cert, _key.get(), EVP_sha256()) == 0)
            ADD_FAILURE() << "OpenSSL could not sign the certificate";

        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(_pemPath.c_str(), "w"), &std::fclose);
        if (!file || PEM_write_X509(file.get(), cert) != 1)
            ADD_FAILURE() << "cannot write " << _pemPath;
    }

    // Both pointers stay owned by this object, and are null if creating them failed.
    X509* Certificate() const { return _cert.get(); }
    EVP_PKEY* Key() const { return _key.get(); }
    const std::filesystem::path& PemPath() const { return _pemPath; }

private:
    void AddExtension(int nid, const char* value)
    {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, _cert.get(), _cert.get(), nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_nconf_nid(nullptr, &context, nid, value);
        if (!extension) {
            ADD_FAILURE() << "OpenSSL refused the extension " << value;
            return;
        }
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(_cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }

    struct KeyDeleter {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct CertDeleter {
        void operator()(X509* cert) const { X509_free(cert); }
    };

    std::filesystem::path _pemPath;
    std::unique_ptr<EVP_PKEY, KeyDeleter> _key;
    std::unique_ptr<X509, CertDeleter> _cert;
};

}  // namespace Engine::Testing
