// The request as the server receives it: a fresh copy asked for, the session's user
// agent, and the proxy that the environment names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "tests/net/NetTest.h"
#include "tests/support/FaultServer.h"

namespace {

std::set<std::string> HeaderNames(const RecordedRequest& request)
{
    std::set<std::string> names;
    for (const auto& [name, value] : request.headers) {
        names.insert(name);
    }
    return names;
}

TEST(Request, AsksForAFreshCopyAndNothingElse)
{
    FaultServer server;
    CInternetSession session("Quenmar/1.0 (test)");
    Open(session, server.Url("/generated/10"));

    const RecordedRequest request = server.LastRequest();
    EXPECT_EQ(request.target, "/generated/10");
    EXPECT_EQ(HeaderNames(request),
              (std::set<std::string>{"Accept", "Cache-Control", "Host", "Pragma", "User-Agent"}));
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

// Sets environment variables, or removes them, until it goes.
class ScopedEnvironment
{
public:
    explicit ScopedEnvironment(std::map<std::string, std::optional<std::string>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            Set(name, value);
        }
    }

private:
    static void Set(const std::string& name, const std::optional<std::string>& value)
    {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> m_saved;
};

// A proxy receives the whole address in the request line; the fault server, standing in
// for one, answers that it has no such file.
TEST(Request, GoesThroughTheProxyThatTheEnvironmentNames)
{
    FaultServer proxy;
    const ScopedEnvironment environment(
        {{"http_proxy", proxy.Url("")}, {"no_proxy", std::nullopt}, {"NO_PROXY", std::nullopt}});
    CInternetSession session;
    const Failure failure =
        FailureOf([&] { Open(session, "http://downloads.invalid/files/download/m/my lib.dll"); });

    EXPECT_EQ(failure.description, "The server answered 404 Not Found.");
    EXPECT_EQ(proxy.LastRequest().target, "http://downloads.invalid/files/download/m/my%20lib.dll");
}

}  // namespace
