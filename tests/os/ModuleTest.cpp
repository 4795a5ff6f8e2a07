// The program's own module and the built-in system library.

#include "platform/os/Module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/Version.h"
#include "tests/os/TestPrefix.h"

TEST(Module, TheProgramsPathIsAZPath)
{
    // The expected path is "Z:" followed by the real executable path with every '/' turned into
    // '\'.
    std::string expected = "Z:" + std::filesystem::read_symlink("/proc/self/exe").string();
    std::replace(expected.begin(), expected.end(), '/', '\\');

    char path[MAX_PATH] = {};
    // The result counts the characters without the terminating zero.
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, MAX_PATH), expected.size());
    EXPECT_EQ(path, expected);
    char same[MAX_PATH] = {};
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA(nullptr), same, MAX_PATH), expected.size());
    EXPECT_EQ(same, expected);

    // Too small a buffer: cut, terminated, and its whole size returned.
    char small[6];
    // A 6-byte buffer holds the first 5 characters and a zero, and the result is 6, the buffer's
    // size.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(std::string(small), expected.substr(0, 5));
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, 0), 0u);
    // The built-in kernel32 has no file, so its name has length 0.
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA("kernel32"), path, MAX_PATH), 0u);
}

TEST(Module, Kernel32ExportsIsWow64Process)
{
    TestPrefix prefix(releases::kWindows8x64);
    // Module names match case aside, with or without ".dll".
    for (const char* name : {"kernel32", "KERNEL32.DLL", "Kernel32.dll"}) {
        SCOPED_TRACE(name);
        const HMODULE kernel32 = GetModuleHandleA(name);
        ASSERT_NE(kernel32, nullptr);
        using IsWow64ProcessFunction = BOOL (*)(HANDLE, BOOL*);
        const auto isWow64Process =
            reinterpret_cast<IsWow64ProcessFunction>(GetProcAddress(kernel32, "IsWow64Process"));
        ASSERT_NE(isWow64Process, nullptr);
        BOOL wow64 = FALSE;
        EXPECT_TRUE(isWow64Process(GetCurrentProcess(), &wow64));
        // TRUE: the program runs as 32-bit on a 64-bit Windows.
        EXPECT_TRUE(wow64);
    }
}

TEST(Module, UnknownModulesAndNamesAreNull)
{
    const HMODULE kernel32 = GetModuleHandleA("kernel32");
    // Partial names, a doubled extension and unknown libraries get no handle.
    EXPECT_EQ(GetModuleHandleA("kernel"), nullptr);
    EXPECT_EQ(GetModuleHandleA("kernel32.dll.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("ntdll"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel32, "iswow64process"), nullptr);  // names keep their case
    EXPECT_EQ(GetProcAddress(kernel32, "IsWow64Process2"), nullptr);
    EXPECT_EQ(GetProcAddress(kernel32, reinterpret_cast<const char*>(1)), nullptr);  // ordinal
    EXPECT_EQ(GetProcAddress(nullptr, "IsWow64Process"), nullptr);
    // Only kernel32 exports IsWow64Process; a null handle and the program's own module do not.
    EXPECT_EQ(GetProcAddress(GetModuleHandleA(nullptr), "IsWow64Process"), nullptr);
}
