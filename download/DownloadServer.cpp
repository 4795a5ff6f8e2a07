#include "download/DownloadServer.h"

#include <cstdlib>

std::string DownloadBaseUrl()
{
    const char* value = std::getenv(kDownloadBaseVariable);
    std::string base = value && *value ? value : kDownloadBaseUrl;
    if (base.back() != '/') {
        base += '/';
    }
    return base;
}
