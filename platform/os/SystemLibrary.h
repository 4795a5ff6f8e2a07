#pragma once
// Libraries of the machine itself (libcurl, the MariaDB client), loaded by their file
// names when they are first needed instead of linked: a start that never needs them does
// not pay for them and the libraries they need in turn. Never unloaded.

class SystemLibrary
{
public:
    // Loads the library, say "libcurl.so.4", from the system's library path.
    explicit SystemLibrary(const char* fileName);
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    bool Loaded() const { return m_handle != nullptr; }

    // Points `function` at the library's function of that name; false when there is none.
    template <class Function>
    bool Find(const char* name, Function& function) const
    {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name) const;

    void* m_handle;
};
