#pragma once
// Which certificate authorities the program's secure connections trust (the downloads'
// https and the catalogue's TLS alike): the system's store, unless the environment names
// a bundle file of its own. CURL_CA_BUNDLE comes first, then SSL_CERT_FILE, as with the
// curl and openssl tools; a variable set to an empty value counts as not set. A named
// bundle takes the place of the system's store: it is never added to it, and one that
// cannot be used fails the connection rather than falling back on the store.

#include <string>
#include <variant>

inline constexpr const char* kCertificateBundleVariables[] = {"CURL_CA_BUNDLE", "SSL_CERT_FILE"};

// A bundle is a few hundred kilobytes of PEM; larger files are not read.
inline constexpr std::size_t kCertificateBundleLimit = 4 * 1024 * 1024;

struct SystemCertificateStore
{
};

struct CertificateBundle
{
    std::string path;
    std::string pem;  // the file's bytes, read when it was chosen
};

// Why the named bundle cannot be used, in words for the user: "The certificate bundle
// /etc/x.pem that CURL_CA_BUNDLE names cannot be read (No such file or directory)."
struct UnusableCertificateBundle
{
    std::string description;
};

using CertificateChoice =
    std::variant<SystemCertificateStore, CertificateBundle, UnusableCertificateBundle>;

// Reads the environment, and the bundle it names, at every call: a connection made after
// a variable changed follows the new value.
CertificateChoice ChosenCertificates();
