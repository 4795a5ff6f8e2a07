// Product code that reaches for libcurl: must not build.
#include <curl/curl.h>
