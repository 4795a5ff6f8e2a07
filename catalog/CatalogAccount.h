#pragma once
// The catalogue database and the read-only account the program signs in to it with. The
// local stack creates the same database and account (stack/catalog-account); tests and
// tools that speak to the catalogue as the program does take the names from here.

inline constexpr const char* kCatalogUser = "B236658_wnpcgll";
inline constexpr const char* kCatalogPassword = "Acct480193";
inline constexpr const char* kCatalogDatabase = "E716189_rqc";
