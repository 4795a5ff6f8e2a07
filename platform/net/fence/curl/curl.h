#pragma once
// Found before the system's curl/curl.h by every target that uses the internet layer:
// libcurl is the layer's own business. Inside the layer (its own sources, and tests that
// look inside it) the system's header is read as usual.
#if !defined(QUENMAR_INSIDE_PLATFORM_NET)
#error "libcurl belongs to platform/net: include platform/net/Internet.h"
#endif
#include_next <curl/curl.h>
