/*
 * Saves the variable's value, if it has one, then sets or clears it. On destruction it puts back
 * the saved value, or clears the variable when there was none.
 */
#include "tests/support/ScopedEnvironment.h"

#include <stdlib.h>

namespace {

void Assign(const std::string& name, const char* value)
{
    if (value) {
        setenv(name.c_str(), value, 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name))
{
    if (const char* previous = getenv(m_name.c_str())) {
        // Copied at once, because setenv may invalidate getenv's pointer.
        m_previous = previous;
    }
    Assign(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    Assign(m_name, m_previous ? m_previous->c_str() : nullptr);
}
