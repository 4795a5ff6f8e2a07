// The session against the real download server, nginx, whose access log tells what
// arrived.

#include <gtest/gtest.h>

#include "tests/net/NetTest.h"
#include "tests/support/LocalDownloadServer.h"

namespace {

// Unlike the fault server, this server stores real files and writes an access log that the tests
// read back.
class Nginx : public testing::Test
{
protected:
    LocalDownloadServer m_server;
    CInternetSession m_session;
};

TEST_F(Nginx, ReceivesTheAddressEncodedAndAFreshCopyAskedFor)
{
    const std::string library = PatternBytes(1000);
    // The space in the stored name checks that the request reaches the file only once encoded as
    // %20.
    m_server.PutFile("files/download/m/my lib.dll", library);

    const auto file = Open(m_session, m_server.BaseUrl() + "m/my lib.dll");
    EXPECT_EQ(file->Seek(0, CHttpFile::end), 1000);
    EXPECT_EQ(file->GetFileName(), "my%20lib.dll");
    const Body body = ReadToEnd(*file);
    // 1000 bytes read in 512-byte blocks come as 512 and then 488.
    EXPECT_EQ(body.blocks, (std::vector<unsigned>{512, 488}));
    EXPECT_EQ(body.bytes, library);
    file->Close();

    const std::vector<AccessRecord> log = m_server.AccessLog(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].requestLine, "GET /files/download/m/my%20lib.dll HTTP/1.1");
    EXPECT_EQ(log[0].status, 200);
    EXPECT_EQ(log[0].cacheControl, "no-cache");
    EXPECT_EQ(log[0].pragma, "no-cache");
    // The application's name is its program file's: this test program's.
    EXPECT_EQ(log[0].userAgent, "net_nginx_tests");
}

TEST_F(Nginx, MissingFileThrowsAtOpeningWithTheStatus)
{
    // A missing file on the real server fails at opening with the status as the error, as the
    // fault server's 404 does.
    const Failure failure = FailureOf([&] { Open(m_session, m_server.BaseUrl() + "q/none.dll"); });
    EXPECT_EQ(failure.error, 404u);
    EXPECT_EQ(failure.description, "The server answered 404 Not Found.");
}

}  // namespace
