// Where the program looks for its catalogue: the local stack's server unless
// QUENMAR_CATALOG_SERVER names another.

#include "catalog/CatalogServer.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnvironment.h"

namespace {

TEST(CatalogServerAddress, IsTheLocalStacksUnlessTheVariableNamesAnother)
{
    struct Case
    {
        const char* value;  // null: the variable is not set
        CatalogServer expected;
    };
    const Case cases[] = {
        {nullptr, {"127.0.0.1", 3306}},
        {"127.0.0.1:41234", {"127.0.0.1", 41234}},
        {"catalogue.example:3307", {"catalogue.example", 3307}},
        {"127.0.0.1:1", {"127.0.0.1", 1}},
        {"127.0.0.1:65535", {"127.0.0.1", 65535}},
        // Not HOST:PORT with a usable port: ignored.
        {"", {"127.0.0.1", 3306}},
        {"catalogue.example", {"127.0.0.1", 3306}},
        {":3307", {"127.0.0.1", 3306}},
        {"127.0.0.1:", {"127.0.0.1", 3306}},
        {"127.0.0.1:0", {"127.0.0.1", 3306}},
        {"127.0.0.1:65536", {"127.0.0.1", 3306}},
        {"127.0.0.1:99999999999", {"127.0.0.1", 3306}},
        {"127.0.0.1:-5", {"127.0.0.1", 3306}},
        {"127.0.0.1:33o6", {"127.0.0.1", 3306}},
        {"127.0.0.1: 3307", {"127.0.0.1", 3306}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        const ScopedEnvironment variable("QUENMAR_CATALOG_SERVER", c.value);
        const CatalogServer address = CatalogServerAddress();
        EXPECT_EQ(address.host, c.expected.host);
        EXPECT_EQ(address.port, c.expected.port);
    }
}

// The tests' settings file is absent (XDG_CONFIG_HOME names no folder), so what the
// variable does not decide is the default: no TLS.
TEST(CatalogTlsAsked, IsWhatTheVariableSaysAndTlsForAWordItDoesNotKnow)
{
    const struct
    {
        const char* value;  // null: the variable is not set
        bool asked;
    } cases[] = {
        {nullptr, false}, {"", false},  {"0", false},  {"no", false},
        {"NO", false},    {"1", true},  {"yes", true}, {"Yes", true},
        {"true", true},   {"on", true}, {"2", true},   {" no", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        const ScopedEnvironment variable("QUENMAR_CATALOG_TLS", c.value);
        EXPECT_EQ(CatalogTlsAsked(), c.asked);
    }
}

}  // namespace
