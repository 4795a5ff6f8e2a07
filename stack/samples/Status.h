#pragma once
// What the sample libraries export and return: C functions giving HRESULTs, negative on
// failure. Everything else in them stays hidden.

#include <cstdint>

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr int32_t kOk = 0;                                      // S_OK
inline constexpr int32_t kFailed = static_cast<int32_t>(0x80004005u);  // E_FAIL
