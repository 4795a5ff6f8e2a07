#pragma once
// Environment variables that a test sets or clears for a while.

#include <optional>
#include <string>

// Sets an environment variable (a null value clears it) for as long as the object lives,
// then puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::string name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
