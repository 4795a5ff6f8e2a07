// The request as the server receives it: a fresh copy asked for, the session's user
// agent, and the proxy that the environment names.

#include <gtest/gtest.h>

#include <set>

#include "tests/net/NetTest.h"
#include "tests/support/FaultServer.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

std::set<std::string> HeaderNames(const RecordedRequest& request)
{
    std::set<std::string> names;
    for (const auto& [name, value] : request.headers) {
        names.insert(name);
    }
    return names;
}

TEST(Request, AsksForAFreshCopyInAnyEncodingItDecodesAndNothingElse)
{
    FaultServer server;
    CInternetSession session("Quenmar/1.0 (test)");
    Open(session, server.Url("/generated/10"));

    const RecordedRequest request = server.LastRequest();
    EXPECT_EQ(request.target, "/generated/10");
    EXPECT_EQ(HeaderNames(request),
              (std::set<std::string>{"Accept", "Accept-Encoding", "Cache-Control", "Host", "Pragma",
                                     "User-Agent"}));
    EXPECT_NE(request.headers.find("Accept-Encoding")->second.find("gzip"), std::string::npos);
    EXPECT_EQ(request.headers.count("Cache-Control"), 1u);
    EXPECT_EQ(request.headers.find("Cache-Control")->second, "no-cache");
    EXPECT_EQ(request.headers.count("Pragma"), 1u);
    EXPECT_EQ(request.headers.find("Pragma")->second, "no-cache");
    EXPECT_EQ(request.headers.find("User-Agent")->second, "Quenmar/1.0 (test)");
}

TEST(Request, UserAgentIsTheApplicationsNameByDefault)
{
    FaultServer server;
    CInternetSession session;
    Open(session, server.Url("/generated/10"));
    // The application's name is its program file's: this test program's.
    EXPECT_EQ(server.LastRequest().headers.find("User-Agent")->second, "net_tests");
}

// A proxy receives the whole address in the request line; the fault server, standing in
// for one, answers that it has no such file.
TEST(Request, GoesThroughTheProxyThatTheEnvironmentNames)
{
    FaultServer proxy;
    const ScopedEnvironment proxyVariable("http_proxy", proxy.Url("").c_str());
    const ScopedEnvironment noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    CInternetSession session;
    const Failure failure =
        FailureOf([&] { Open(session, "http://downloads.invalid/files/download/m/my lib.dll"); });

    EXPECT_EQ(failure.description, "The server answered 404 Not Found.");
    EXPECT_EQ(proxy.LastRequest().target, "http://downloads.invalid/files/download/m/my%20lib.dll");
}

}  // namespace
