// Which head answers the request, told from the redirections the transfer follows, in any
// code page: header names are ASCII, and a Turkish 8-bit locale lowers 'I' to a dotless i.

#include "platform/net/private/ResponseHead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/os/TestLocale.h"

namespace {

struct HeadCase
{
    const char* locale;
    std::vector<std::string> lines;
    bool complete;
    long status;
    std::string reason;
};

TEST(ResponseHead, RedirectionsNamedInAnyCaseAreFollowedInAnyCodePage)
{
    const HeadCase cases[] = {
        {"C.UTF-8", {"HTTP/1.1 302 Found\r\n", "Location: /b\r\n", "\r\n"}, false, 302, "Found"},
        {"tr_TR.ISO-8859-9",
         {"HTTP/1.1 302 Found\r\n", "LOCATION: /b\r\n", "\r\n"},
         false,
         302,
         "Found"},
        {"tr_TR.ISO-8859-9",
         {"HTTP/1.1 301 Moved\r\n", "location: /b\r\n", "\r\n"},
         false,
         301,
         "Moved"},
        {"tr_TR.ISO-8859-9",
         {"HTTP/1.1 302 Found\r\n", "LOCATION: /b\r\n", "\r\n", "HTTP/1.1 200 OK\r\n",
          "Content-Length: 3\r\n", "\r\n"},
         true,
         200,
         "OK"},
        // A redirection that names no location is the answer.
        {"tr_TR.ISO-8859-9",
         {"HTTP/1.1 302 Found\r\n", "LOCATION:\r\n", "\r\n"},
         true,
         302,
         "Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.lines[1]);
        ScopedCodePage codePage(c.locale);
        ASSERT_TRUE(codePage.Selected());
        ResponseHead head;
        for (const auto& line : c.lines) {
            head.Take(line);
        }
        EXPECT_EQ(head.Complete(), c.complete);
        EXPECT_EQ(head.Status(), c.status);
        EXPECT_EQ(head.Reason(), c.reason);
    }
}

}  // namespace
