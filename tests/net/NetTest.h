#pragma once
// What the tests of the internet session share: opening as the download worker opens,
// reading a body through in blocks, and an exception turned into comparable values.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/Internet.h"

// The flags that the download worker passes.
constexpr DWORD kDownloadFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_TRANSFER_BINARY;

struct Failure
{
    DWORD error = 0;
    std::string description;
};

// What `action` threw; an error 0 with a description that says so when it threw nothing.
template <class Action>
Failure FailureOf(Action&& action)
{
    try {
        action();
    } catch (CInternetException* exception) {
        char description[255];
        exception->GetErrorMessage(description, sizeof description);
        Failure failure{exception->m_dwError, description};
        exception->Delete();
        return failure;
    }
    return {0, "nothing was thrown"};
}

std::unique_ptr<CHttpFile> Open(CInternetSession& session, const std::string& url);

struct Body
{
    std::string bytes;
    std::vector<unsigned> blocks;  // the size of each read, the final 0 left out
};

Body ReadToEnd(CHttpFile& file, unsigned blockSize = 512);

// The first `count` bytes of every body that the fault server makes.
std::string PatternBytes(std::size_t count);
