// Addresses in the form they are sent: what the server receives, and the file name that
// the download keeps.

#include <gtest/gtest.h>

#include "tests/net/NetTest.h"
#include "tests/support/FaultServer.h"

namespace {

// The fault server records each request it gets, so the test can compare the target that actually
// arrived.
class Address : public testing::Test
{
protected:
    FaultServer m_server;
    CInternetSession m_session;
};

// Spaces, control characters, non-ASCII bytes and the listed punctuation are percent-encoded; a
// valid escape such as %41 is kept as is; a percent sign not followed by two hex digits is itself
// encoded as %25; the fragment after # is never sent.
TEST_F(Address, IsSentWithForbiddenBytesEncodedAndEscapesKept)
{
    const struct
    {
        const char* given;
        const char* sent;
    } addresses[] = {
        {"/generated/1/my lib.dll", "/generated/1/my%20lib.dll"},
        {"/generated/1/my%20lib.dll", "/generated/1/my%20lib.dll"},
        {"/generated/1/%41.dll", "/generated/1/%41.dll"},
        {"/generated/1/caf\xC3\xA9.dll", "/generated/1/caf%C3%A9.dll"},
        {"/generated/1/100%.dll", "/generated/1/100%25.dll"},
        {"/generated/1/%4g.dll", "/generated/1/%254g.dll"},
        {"/generated/1/a\"<>^`{|}.dll", "/generated/1/a%22%3C%3E%5E%60%7B%7C%7D.dll"},
        {"/generated/1/a\tb.dll", "/generated/1/a%09b.dll"},
        {"/generated/1/x.dll?name=my lib", "/generated/1/x.dll?name=my%20lib"},
        {"/generated/1/x.dll#part two", "/generated/1/x.dll"},
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.given);
        const auto file = Open(m_session, m_server.Url(address.given));
        EXPECT_EQ(m_server.LastRequest().target, address.sent);
        // Every address begins with /generated/1, so each body is the single first pattern byte
        // whatever the rest of the path.
        EXPECT_EQ(ReadToEnd(*file).bytes, PatternBytes(1));
    }
}

// The file name is the last segment of the path as sent, after encoding; backslashes and a drive
// colon also split it, the query is left out, a trailing slash gives an empty name, and 300
// characters are cut to 255.
TEST_F(Address, FileNameEndsThePathAsSent)
{
    const struct
    {
        std::string path;
        std::string fileName;
    } addresses[] = {
        {"/generated/1/files/download/m/my lib.dll", "my%20lib.dll"},
        {"/generated/1/files/download/m/msvcr71.dll", "msvcr71.dll"},
        {"/generated/1/%41.dll", "%41.dll"},
        {"/generated/1/system32\\drivers\\x.sys", "x.sys"},
        {"/generated/1/c:x.dll", "x.dll"},
        {"/generated/1/x.dll?from=a/b", "x.dll"},
        {"/generated/1/folder/", ""},
        {"/generated/1/" + std::string(300, 'n'), std::string(255, 'n')},
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.path);
        const auto file = Open(m_session, m_server.Url(address.path));
        EXPECT_EQ(file->GetFileName(), address.fileName);
    }
}

}  // namespace
