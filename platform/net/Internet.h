#pragma once
// The internet session over HTTP, as the download worker uses it: a session, an address
// opened with a GET that the server itself answers, the response body read in blocks as
// asked, and an internet exception for every failure of the transfer.

#include <memory>
#include <string>

#include "platform/os/WinTypes.h"

using LONGLONG = int64_t;

constexpr DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;  // the proxy the environment names
constexpr DWORD INTERNET_FLAG_TRANSFER_ASCII = 0x00000001;
constexpr DWORD INTERNET_FLAG_TRANSFER_BINARY = 0x00000002;
constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;  // never from a cache

constexpr DWORD ERROR_INTERNET_OPERATION_CANCELLED = 12017;

// A failed transfer. Thrown by pointer, as the framework throws it; the catcher
// releases it with Delete().
class CInternetException
{
public:
    CInternetException(DWORD error, std::string description);
    CInternetException(const CInternetException&) = delete;
    CInternetException& operator=(const CInternetException&) = delete;

    // The description in words a user understands, cut to maxChars - 1 characters and
    // terminated. False when maxChars is 0.
    bool GetErrorMessage(char* buffer, unsigned maxChars, unsigned* helpContext = nullptr) const;
    void Delete();

    DWORD m_dwError;  // curl's code, or the HTTP status for an error status

private:
    ~CInternetException() = default;
    std::string m_description;
};

// The body of one response, pulled from the transfer as it is read.
class CHttpFile
{
public:
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    ~CHttpFile();
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    // Seek(0, end) gives the length that the response's Content-Length announced, or -1
    // when it announced none or sent the body encoded (compressed, its length is not the
    // file's); Seek(0, begin) goes back to the first byte, which is
    // possible only before anything has been read. Anything else throws.
    LONGLONG Seek(LONGLONG offset, unsigned from);
    // Up to `count` bytes of the body, decoded; fewer before the end is possible, 0 only
    // at the end of the body. Throws CInternetException* when the transfer fails or its
    // session was closed meanwhile.
    unsigned Read(void* buffer, unsigned count);
    // The part of the address's path after its last '/', '\' or ':', in the canonical
    // form of the address (a space reads %20); at most 255 characters.
    std::string GetFileName() const;
    void Close();

private:
    friend class CInternetSession;
    struct Transfer;
    explicit CHttpFile(std::unique_ptr<Transfer> transfer);
    std::unique_ptr<Transfer> m_transfer;
};

class CInternetSession
{
public:
    // Without an agent, the application's name is the user agent.
    explicit CInternetSession(const char* agent = nullptr, DWORD context = 1,
                              DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG,
                              const char* proxyName = nullptr, const char* proxyBypass = nullptr,
                              DWORD flags = 0);
    ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // Sends the GET and returns once the response's headers have arrived. Throws
    // CInternetException* when the address cannot be opened, and for an HTTP error
    // status (400 and above), so that no error page is ever taken for the file.
    // The caller deletes the file.
    CHttpFile* OpenURL(const char* url, DWORD context = 1,
                       DWORD flags = INTERNET_FLAG_TRANSFER_ASCII, const char* headers = nullptr,
                       DWORD headersLength = 0);
    // Ends the session. Any thread may call it, at any time: a transfer of the session
    // that waits for the server, in OpenURL or Read, gives up at once with
    // ERROR_INTERNET_OPERATION_CANCELLED, and so does every later one.
    void Close();

    struct Transfers;  // the session's transfers in progress, shared with them

private:
    std::string m_agent;
    std::shared_ptr<Transfers> m_transfers;
};
