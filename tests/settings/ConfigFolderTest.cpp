// Where the user's settings are: XDG_CONFIG_HOME when it is an absolute path, otherwise
// .config in the home.

#include "platform/os/ConfigFolder.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"

namespace {

TEST(UserConfigFolder, IsAnAbsoluteXdgConfigHomeOrElseTheHomesConfig)
{
    const struct
    {
        const char* xdgConfigHome;  // null: not set
        const char* home;
        std::filesystem::path expected;
    } cases[] = {
        {"/srv/ann/settings", "/home/ann", "/srv/ann/settings"},
        {nullptr, "/home/ann", "/home/ann/.config"},
        {"", "/home/ann", "/home/ann/.config"},
        {"settings", "/home/ann", "/home/ann/.config"},
        {"./settings", "/home/ann", "/home/ann/.config"},
        {"~/settings", "/home/ann", "/home/ann/.config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgConfigHome ? c.xdgConfigHome : "(not set)");
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        const ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(UserConfigFolder(), c.expected);
    }
}

}  // namespace
