#pragma once
// For tests: a throwaway self-signed TLS certificate and its key, made when the test runs (never
// kept in the tree), for a server that speaks wss and a client that trusts that one certificate.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace kt::roomserver::testing {

struct ThrowawayCertificate {
    std::filesystem::path certificate, key;  // PEM files
};

// Writes a P-256 key and a certificate valid for a day, naming `names` (in the form of a
// subjectAltName: "IP:127.0.0.1,DNS:localhost"), into `folder` (made when missing).
inline ThrowawayCertificate MakeThrowawayCertificate(const std::filesystem::path& folder,
                                                      const std::string& names = "IP:127.0.0.1,DNS:localhost") {
    std::filesystem::create_directories(folder);
    auto fail = [](const char* what) { throw std::runtime_error(std::string("cannot make a test certificate: ") + what); };
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) fail("no key");
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!cert) fail("no certificate");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("kessa-tarn test"), -1,
                               -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    const std::pair<int, std::string> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_ext_key_usage, "serverAuth"},
        {NID_subject_key_identifier, "hash"},
        {NID_subject_alt_name, names},
    };
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (!e) fail("a bad extension");
        X509_add_ext(cert.get(), e, -1);
        X509_EXTENSION_free(e);
    }
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) fail("cannot sign");
    ThrowawayCertificate made{folder / "server.pem", folder / "server.key"};
    auto write = [&](const std::filesystem::path& path, auto&& put) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(path.c_str(), "w"), BIO_free);
        if (!bio || put(bio.get()) != 1) fail("cannot write a file");
    };
    write(made.certificate, [&](BIO* b) { return PEM_write_bio_X509(b, cert.get()); });
    write(made.key, [&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return made;
}

}  // namespace kt::roomserver::testing
