// A session closed from another thread while its transfer waits for a server that holds
// its answer back: the wait ends at once, the connection goes, and the session opens
// nothing more.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/net/NetTest.h"
#include "tests/support/FaultServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct HeldBack
{
    const char* what;
    const char* target;
    unsigned bytesBeforeTheWait;
};

class CancelTest : public testing::TestWithParam<HeldBack>
{
};

TEST_P(CancelTest, ClosingTheSessionEndsTheWaitAndTheConnection)
{
    const HeldBack& held = GetParam();
    FaultServer server;
    CInternetSession session;
    Clock::time_point closed;
    std::thread closer;
    const Failure failure = FailureOf([&] {
        closer = std::thread([&] {
            // Once the server holds the answer back; a close a moment earlier ends the
            // client's wait just the same.
            EXPECT_TRUE(server.AwaitStall(std::chrono::seconds(10)));
            closed = Clock::now();
            session.Close();
        });
        const auto file = Open(session, server.Url(held.target));
        char block[512];
        for (unsigned read = 0; read < held.bytesBeforeTheWait;) {
            read += file->Read(block, sizeof block);
        }
        file->Read(block, sizeof block);
    });
    closer.join();
    EXPECT_EQ(failure.error, ERROR_INTERNET_OPERATION_CANCELLED);
    EXPECT_EQ(failure.description, "The download was canceled.");
    const auto left = server.ClientLeftStall(std::chrono::seconds(5));
    ASSERT_TRUE(left) << "the connection stayed open";
    EXPECT_LT(*left - closed, std::chrono::seconds(1));

    const Failure again = FailureOf([&] { Open(session, server.Url("/generated/10")); });
    EXPECT_EQ(again.error, ERROR_INTERNET_OPERATION_CANCELLED);
}

INSTANTIATE_TEST_SUITE_P(HeldBack, CancelTest,
                         testing::Values(HeldBack{"answer", "/hold/100", 0},
                                         HeldBack{"body", "/stall/100000/2048", 2048}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
