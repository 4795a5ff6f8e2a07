// Transfers that fail: at opening, for an address that cannot be opened or an error
// status, and while reading, once the bytes that did arrive have been read.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "tests/net/NetTest.h"
#include "tests/support/FaultServer.h"

namespace {

// Port gives the fault server's port as text for descriptions built at run time.
class Failures : public testing::Test
{
protected:
    std::string Port() const { return std::to_string(m_server.Port()); }

    FaultServer m_server;
    CInternetSession m_session;
};

// Addresses and descriptions name the fault server as {server}, and its port where
// nothing listens as {refused}.
struct OpenFailureCase
{
    const char* name;
    const char* url;
    // Either the HTTP status the server answered or the session's own error number, as each row
    // states.
    DWORD error;
    const char* description;
};

// Lets the test output name a case by its address, placeholders included.
void PrintTo(const OpenFailureCase& failure, std::ostream* out)
{
    *out << failure.url;
}

std::string WithPorts(std::string text, const FaultServer& server)
{
    for (const auto& [name, port] :
         {std::pair{"{server}", server.Port()}, std::pair{"{refused}", server.RefusedPort()}}) {
        for (size_t at; (at = text.find(name)) != std::string::npos;) {
            // name is a const char*, so its length comes through string_view.
            text.replace(at, std::string_view(name).size(), "127.0.0.1:" + std::to_string(port));
        }
    }
    return text;
}

class OpenFailure : public testing::TestWithParam<OpenFailureCase>
{
protected:
    FaultServer m_server;
    CInternetSession m_session;
};

TEST_P(OpenFailure, ThrowsAtOpening)
{
    const OpenFailureCase& expected = GetParam();
    // Both the address and the expected description pass through WithPorts, since the refused port
    // is only known at run time.
    const Failure failure = FailureOf([&] { Open(m_session, WithPorts(expected.url, m_server)); });
    EXPECT_EQ(failure.error, expected.error);
    EXPECT_EQ(failure.description, WithPorts(expected.description, m_server));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenFailure,
    testing::Values(
        // An error page is never taken for the file.
        OpenFailureCase{"NotFound", "http://{server}/status/404", 404,
                        "The server answered 404 Not Found."},
        OpenFailureCase{"ServerError", "http://{server}/status/500", 500,
                        "The server answered 500 Internal Server Error."},
        OpenFailureCase{"ErrorAfterRedirection", "http://{server}/redirect/2/status/403", 403,
                        "The server answered 403 Forbidden."},
        OpenFailureCase{"Refused", "http://{refused}/x.dll", 7,
                        "The server at {refused} refused the connection."},
        OpenFailureCase{"NameNotResolved",
                        "http://quenmar-downloads.invalid/files/download/x/x.dll", 6,
                        "The server's name quenmar-downloads.invalid could not be resolved."},
        OpenFailureCase{"TooManyRedirections", "http://{server}/redirect/6/generated/10", 47,
                        "The server redirected the download too many times."},
        OpenFailureCase{"OtherScheme", "ftp://127.0.0.1/x.dll", 3,
                        "The download address is not valid: ftp://127.0.0.1/x.dll."},
        OpenFailureCase{"NoScheme", "127.0.0.1/x.dll", 3,
                        "The download address is not valid: 127.0.0.1/x.dll."},
        OpenFailureCase{"NoHost", "http://", 3, "The download address is not valid: http://."},
        OpenFailureCase{"SpaceInHost", "http://my host/x.dll", 3,
                        "The download address is not valid: http://my host/x.dll."},
        OpenFailureCase{"PortOutOfRange", "http://127.0.0.1:70000/x.dll", 3,
                        "The download address is not valid: http://127.0.0.1:70000/x.dll."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Failures, NoAddressAtAllIsNotValid)
{
    // A null address takes the same path as a malformed one: error 3 and nothing after the colon
    // in the description.
    const Failure failure = FailureOf([&] { m_session.OpenURL(nullptr, 1, kDownloadFlags); });
    EXPECT_EQ(failure.error, 3u);
    EXPECT_EQ(failure.description, "The download address is not valid: .");
}

// The server announces 1000 bytes and sends 300 of them.
TEST_F(Failures, ConnectionEndedMidBodyThrowsAfterTheBytesThatArrived)
{
    struct Ending
    {
        const char* target;
        DWORD error;
        std::string description;
    };
    // Both endings cut the body at 300 of 1000 bytes; they differ only in how the server drops the
    // connection.
    for (const Ending& ending : {
             Ending{"/cut/1000/300", 18,
                    "The server closed the connection before the whole file arrived."},
             Ending{"/reset/1000/300", 56,
                    "The connection to the server at 127.0.0.1:" + Port() + " was reset."},
         }) {
        SCOPED_TRACE(ending.target);
        const auto file = Open(m_session, m_server.Url(ending.target));
        // The announced length is still reported, even though only 300 bytes will come.
        EXPECT_EQ(file->Seek(0, CHttpFile::end), 1000);
        char block[512];
        // The bytes that arrived are handed out first with no error; the failure shows only on the
        // next read.
        ASSERT_EQ(file->Read(block, sizeof block), 300u);
        EXPECT_EQ(std::string(block, 300), PatternBytes(300));

        // Two attempts show that a failed transfer keeps failing with the same error instead of
        // reporting 0 as the end.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Failure failure = FailureOf([&] { file->Read(block, sizeof block); });
            EXPECT_EQ(failure.error, ending.error);
            EXPECT_EQ(failure.description, ending.description);
        }
    }
}

TEST_F(Failures, ErrorMessageIsCutToTheBufferAndTerminated)
{
    // The exception arrives as a pointer that this test then owns, so it is kept rather than
    // swallowed and is freed by Delete at the end.
    CInternetException* notFound = nullptr;
    try {
        Open(m_session, m_server.Url("/status/404"));
    } catch (CInternetException* exception) {
        notFound = exception;
    }
    ASSERT_NE(notFound, nullptr);

    char text[255];
    // Seeded with 99 so the check below proves the call writes 0 into it.
    unsigned helpContext = 99;
    ASSERT_TRUE(notFound->GetErrorMessage(text, sizeof text, &helpContext));
    EXPECT_STREQ(text, "The server answered 404 Not Found.");
    EXPECT_EQ(helpContext, 0u);
    // A buffer of 11 holds ten characters and the terminator: "The server".
    ASSERT_TRUE(notFound->GetErrorMessage(text, 11));
    EXPECT_STREQ(text, "The server");
    // Room for the terminator only gives an empty string and still reports success.
    ASSERT_TRUE(notFound->GetErrorMessage(text, 1));
    EXPECT_STREQ(text, "");
    // With size 0 the call must fail and leave the buffer untouched, which the planted 'x' shows.
    text[0] = 'x';
    EXPECT_FALSE(notFound->GetErrorMessage(text, 0));
    EXPECT_EQ(text[0], 'x');
    notFound->Delete();
}

TEST_F(Failures, LongDescriptionsFitA255CharacterBuffer)
{
    const std::string address = "ftp://127.0.0.1/" + std::string(300, 'a') + ".dll";
    const Failure failure = FailureOf([&] { Open(m_session, address); });
    // "The download address is not valid: " is 35 characters.
    EXPECT_EQ(failure.description,
              "The download address is not valid: ftp://127.0.0.1/" + std::string(203, 'a'));
}

}  // namespace
