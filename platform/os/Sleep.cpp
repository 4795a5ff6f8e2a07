/*
 * Blocks the calling thread through the standard library's sleep_for.
 */
#include "platform/os/Sleep.h"

#include <chrono>
#include <thread>

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
