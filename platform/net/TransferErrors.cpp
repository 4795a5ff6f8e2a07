/*
 * Builds the CInternetException that each transfer failure is thrown as. A libcurl failure keeps
 * curl's code and gets a sentence chosen by that code. An HTTP error status keeps the status
 * itself, and a cancellation keeps ERROR_INTERNET_OPERATION_CANCELLED. Each exception is allocated
 * with new, for the catcher to Delete.
 */
#include "platform/net/private/TransferErrors.h"

#include <cerrno>

namespace {

std::string Describe(CURLcode code, long osError, const WebAddress& address,
                     const std::string& detail)
{
    // Host 'files.test' and port '8080' give 'files.test:8080'; the two are joined as they are.
    const std::string where = address.host + ":" + address.port;
    switch (code) {
        // Redirections from an https address may go to https only, so a redirect to plain http
        // ends in this code. For an http address, the same code falls through to the wording for
        // an address that is not valid.
        case CURLE_UNSUPPORTED_PROTOCOL:
            if (address.secure) {
                return "The server redirected the secure download to an address that is not "
                       "https.";
            }
            [[fallthrough]];
        case CURLE_URL_MALFORMAT:
            return "The server redirected the download to an address that is not valid.";
        case CURLE_TOO_MANY_REDIRECTS:
            return "The server redirected the download too many times.";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "The proxy's name could not be resolved.";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "The server's name " + address.host + " could not be resolved.";
        case CURLE_COULDNT_CONNECT:
            // osError is the errno that libcurl recorded for the transfer; a refused connection
            // gets its own wording.
            return "The server at " + where +
                   (osError == ECONNREFUSED ? " refused the connection."
                                            : " could not be reached.");
        case CURLE_OPERATION_TIMEDOUT:
            return "The server at " + where + " did not answer in time.";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return "The connection to the server at " + where + " was reset.";
        case CURLE_PARTIAL_FILE:
            return "The server closed the connection before the whole file arrived.";
        case CURLE_GOT_NOTHING:
            return "The server at " + where + " closed the connection without answering.";
        case CURLE_WEIRD_SERVER_REPLY:
            return "The server at " + where + " gave an answer that is not HTTP.";
        case CURLE_SSL_CONNECT_ERROR:
            return "No secure connection to the server at " + where + " could be made.";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "The certificate of the server at " + where + " could not be trusted (" +
                   detail + ").";
        case CURLE_OUT_OF_MEMORY:
            return "There was not enough memory for the download.";
        default:
            return std::string("The download failed: ") + curl_easy_strerror(code) + ".";
    }
}

}  // namespace

CInternetException* TransferFailure(CURLcode code, long osError, const WebAddress& address,
                                    const std::string& detail)
{
    return new CInternetException(code, Describe(code, osError, address, detail));
}

CInternetException* ErrorStatus(long status, const std::string& reason)
{
    // Status 404 with reason 'Not Found' reads 'The server answered 404 Not Found.'. An HTTP/2
    // answer, which has no reason, reads 'The server answered 404.'.
    std::string description = "The server answered " + std::to_string(status);
    if (!reason.empty()) {
        description += " " + reason;
    }
    return new CInternetException(static_cast<DWORD>(status), description + ".");
}

CInternetException* InvalidAddress(const char* address)
{
    // A null address still yields the sentence, with nothing after the colon.
    return new CInternetException(
        CURLE_URL_MALFORMAT,
        std::string("The download address is not valid: ") + (address ? address : "") + ".");
}

CInternetException* Canceled()
{
    return new CInternetException(ERROR_INTERNET_OPERATION_CANCELLED, "The download was canceled.");
}
