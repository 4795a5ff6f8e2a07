#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_NET)
#error "platform/net/private belongs to the internet layer: include platform/net/Internet.h"
#endif
// The exceptions of failed transfers, described in words a user understands: one
// description for each kind of failure, naming the server where that helps.

#include <curl/curl.h>

#include <string>

#include "platform/net/Internet.h"
#include "platform/net/private/WebAddress.h"

// osError: the system's error number for the failed connection, 0 when there was none;
// detail: libcurl's own words for the failure, which name what was wrong with a refused
// certificate.
CInternetException* TransferFailure(CURLcode code, long osError, const WebAddress& address,
                                    const std::string& detail);
CInternetException* ErrorStatus(long status, const std::string& reason);
CInternetException* InvalidAddress(const char* address);
CInternetException* Canceled();
