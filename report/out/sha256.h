// SHA-256 (FIPS 180-4) and Base64, for the page's Content-Security-Policy, which allows its
// inline scripts by the hash of their bytes.
#ifndef STHENOLOG_REPORT_SHA256_H
#define STHENOLOG_REPORT_SHA256_H

#include <string>

// The 32 bytes of the digest.
std::string sha256(const std::string& bytes);
// RFC 4648 Base64 with padding.
std::string base64(const std::string& bytes);

#endif
