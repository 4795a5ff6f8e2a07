// Libraries loaded from the Windows installation, and their exports.

#include "platform/os/Library.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/os/FileSystem.h"
#include "platform/os/Module.h"
#include "tests/os/TestPrefix.h"

namespace {

using DllRegisterServerFunction = long (*)();
using NextNumberFunction = int (*)();

class Library : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(QUENMAR_TEST_LIBRARY, m_library);
        m_prefix.WriteFile("drive_c/windows/syswow64/text.dll", "not a library\n");
    }

    // Whether the process holds the library, whoever loaded it.
    bool IsLoaded() const
    {
        void* handle = dlopen(m_library.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) {
            dlclose(handle);
        }
        return handle != nullptr;
    }

    TestPrefix m_prefix{releases::kWindows7x64};
    const std::filesystem::path m_library = m_prefix.Path() / "drive_c/windows/syswow64/test.dll";
};

int NextNumber(HMODULE module)
{
    const auto next = reinterpret_cast<NextNumberFunction>(GetProcAddress(module, "NextNumber"));
    return next ? next() : -1;
}

}  // namespace

TEST_F(Library, ALoadedLibrarysExportsCanBeCalled)
{
    const HMODULE module = LoadLibraryA("C:\\Windows\\SysWOW64\\Test.DLL");
    ASSERT_NE(module, nullptr);
    const auto registerServer =
        reinterpret_cast<DllRegisterServerFunction>(GetProcAddress(module, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    EXPECT_EQ(registerServer(), 0);
    EXPECT_EQ(NextNumber(module), 1);
    EXPECT_EQ(NextNumber(module), 2);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(Library, LoadingTwiceGivesOneModuleThatStaysUntilFreedTwice)
{
    const HMODULE first = LoadLibraryA("C:\\Windows\\SysWOW64\\test.dll");
    const HMODULE second = LoadLibraryA("c:\\windows\\syswow64\\TEST.DLL");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(NextNumber(first), 1);

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(IsLoaded());
    EXPECT_EQ(NextNumber(second), 2);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_FALSE(IsLoaded());

    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FreeLibrary(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Loaded afresh, the library starts its count again.
    const HMODULE again = LoadLibraryA("C:\\Windows\\SysWOW64\\test.dll");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(NextNumber(again), 1);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(Library, FilesThatDoNotLoadTellWhy)
{
    struct Case
    {
        const char* path;
        DWORD error;
    };
    const Case cases[] = {
        {"C:\\Windows\\SysWOW64\\missing.dll", ERROR_MOD_NOT_FOUND},
        {"C:\\Windows\\Missing\\test.dll", ERROR_MOD_NOT_FOUND},
        {"Q:\\test.dll", ERROR_MOD_NOT_FOUND},
        {nullptr, ERROR_MOD_NOT_FOUND},
        {"C:\\Windows\\SysWOW64\\text.dll", ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryA(c.path), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Library, OnlyTheLibrarysOwnExportsAreFoundByTheirExactNames)
{
    const HMODULE module = LoadLibraryA("C:\\Windows\\SysWOW64\\test.dll");
    ASSERT_NE(module, nullptr);
    const char* cases[] = {
        "NoSuchExport", "dllregisterserver",
        "strlen",  // the C library's, which the library uses
    };
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetProcAddress(module, name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<const char*>(1)), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LibraryFreeing, ModulesThatWereNotLoadedAreNotFreed)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(GetModuleHandleA("kernel32")));
    EXPECT_NE(GetProcAddress(GetModuleHandleA("kernel32"), "IsWow64Process"), nullptr);
}
