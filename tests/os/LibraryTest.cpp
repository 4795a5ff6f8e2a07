// Libraries loaded from the Windows installation: Windows images read by our own reader,
// and their exports. Nothing here runs Wine: registration in Wine has tests of its own.

#include "platform/os/Library.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/os/FileSystem.h"
#include "platform/os/Module.h"
#include "tests/os/FileContents.h"
#include "tests/os/TestImage.h"
#include "tests/os/TestPrefix.h"

namespace fs = std::filesystem;

namespace {

using ExportFunction = int32_t (*)();

const fs::path kImages = QUENMAR_TEST_IMAGES_DIR;
const fs::path kSamples = QUENMAR_SAMPLES_DIR;

// Each test gets a fresh Windows 7 64-bit prefix, and SetUp copies exports.dll into its syswow64
// before the test body runs.
class Library : public testing::Test
{
protected:
    void SetUp() override
    {
        // exports.dll: DllCanUnloadNow, DllRegisterServer, and TickCount forwarded to
        // kernel32.GetTickCount.
        fs::copy_file(kImages / "exports.dll", m_system / "exports.dll");
    }

    // Writes or overwrites a file in syswow64, so a test can change what a path holds after a
    // library was loaded from it.
    void Put(const std::string& name, const std::string& bytes) const
    {
        m_prefix.WriteFile("drive_c/windows/syswow64/" + name, bytes);
    }

    // m_prefix must stay declared above m_system, because members are built in declaration order
    // and m_system's initializer reads m_prefix.Path().
    TestPrefix m_prefix{releases::kWindows7x64};
    const fs::path m_system = m_prefix.Path() / "drive_c/windows/syswow64";
};

// Gives null when GetProcAddress finds nothing, so callers check it before calling.
ExportFunction Export(HMODULE module, const char* name)
{
    return reinterpret_cast<ExportFunction>(GetProcAddress(module, name));
}

}  // namespace

TEST_F(Library, LoadingTwiceGivesOneModuleThatStaysAsFirstReadUntilFreedTwice)
{
    // Paths match case aside, and system32 names the same folder, so both loads give one module
    // with a count of two.
    const HMODULE first = LoadLibraryA("C:\\Windows\\SysWOW64\\Exports.DLL");
    // System32 is SysWOW64 for the 32-bit program.
    const HMODULE second = LoadLibraryA("c:\\windows\\system32\\EXPORTS.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);

    // Whatever the file holds now, the path gives the module loaded from it.
    Put("exports.dll", "not a library any more\n");
    // The third load counts as well, so the module needs three frees: two here and one through
    // second.
    EXPECT_EQ(LoadLibraryA("C:\\Windows\\SysWOW64\\exports.dll"), first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(second, "DllCanUnloadNow"), nullptr);
    EXPECT_TRUE(FreeLibrary(second));

    SetLastError(ERROR_SUCCESS);
    // A fourth free finds no module; SetLastError beforehand keeps a stale code from passing the
    // check.
    EXPECT_FALSE(FreeLibrary(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Freed as often as loaded, the module is gone: the file is read afresh.
    SetLastError(ERROR_SUCCESS);
    // The text file now at the path is read afresh and refused, which shows the module and its
    // image were dropped.
    EXPECT_EQ(LoadLibraryA("C:\\Windows\\SysWOW64\\exports.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
}

TEST_F(Library, FilesThatDoNotLoadTellWhy)
{
    const std::string exports = ContentsOf(kImages / "exports.dll");
    std::string exportTableOutside = MakeTestImage({{"DllRegisterServer"}, {}});
    exportTableOutside.replace(0xB8, 4, std::string("\xF0\xFF\xFF\x7F", 4));
    std::string sixteenBit = exports;
    // "PE" at the offset e_lfanew gives becomes "NE", the older 16-bit signature; the assertion
    // below checks that e_lfanew really holds 0x80.
    sixteenBit.replace(0x80, 2, "NE");  // where the sample's e_lfanew points
    ASSERT_EQ(exports.substr(0x3C, 4), std::string("\x80\0\0\0", 4));

    Put("text.dll", "not a library\n");
    Put("empty.dll", "");
    Put("elf.so", ContentsOf("/proc/self/exe"));
    Put("wide.dll", ContentsOf(kSamples / "registering-64.dll"));
    // 0x8664 is the x86-64 machine type, refused like the 64-bit sample because the program is
    // 32-bit.
    Put("wide-made.dll", MakeTestImage({{"DllRegisterServer"}, {}}, 0x8664));
    // 0x100 bytes cut the headers short, while half the file keeps the headers and cuts into the
    // sections.
    Put("cut.dll", exports.substr(0, 0x100));
    Put("cut-in-sections.dll", exports.substr(0, exports.size() / 2));
    Put("outside.dll", exportTableOutside);
    Put("16-bit.dll", sixteenBit);
    fs::create_directory(m_system / "folder.dll");
    // The link points at a valid exports.dll and is still refused with ERROR_ACCESS_DENIED, as the
    // directory and the FIFO are.
    fs::create_symlink(m_system / "exports.dll", m_system / "link.dll");
    ASSERT_EQ(::mkfifo((m_system / "fifo.dll").c_str(), 0644), 0);
    Put("huge.dll", exports);
    // One byte past 256 MiB is refused as ERROR_BAD_EXE_FORMAT, even though the file starts with a
    // valid image.
    fs::resize_file(m_system / "huge.dll", (256u << 20) + 1);  // sparse: no disk used

    struct Case
    {
        const char* path;
        DWORD error;
    };
    // Paths that resolve to nothing, a path through a file, an unmapped drive and null all give
    // ERROR_MOD_NOT_FOUND; files that exist but are no 32-bit image give ERROR_BAD_EXE_FORMAT.
    const Case cases[] = {
        {"C:\\Windows\\SysWOW64\\missing.dll", ERROR_MOD_NOT_FOUND},
        {"C:\\Windows\\Missing\\exports.dll", ERROR_MOD_NOT_FOUND},
        {"C:\\Windows\\SysWOW64\\exports.dll\\inside.dll", ERROR_MOD_NOT_FOUND},
        {"Q:\\exports.dll", ERROR_MOD_NOT_FOUND},
        {nullptr, ERROR_MOD_NOT_FOUND},
        {"C:\\Windows\\SysWOW64\\text.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\empty.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\elf.so", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\wide.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\wide-made.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\cut.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\cut-in-sections.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\outside.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\16-bit.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\huge.dll", ERROR_BAD_EXE_FORMAT},
        {"C:\\Windows\\SysWOW64\\folder.dll", ERROR_ACCESS_DENIED},
        {"C:\\Windows\\SysWOW64\\link.dll", ERROR_ACCESS_DENIED},
        {"C:\\Windows\\SysWOW64\\fifo.dll", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryA(c.path), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Library, ExportsAreFoundByTheirExactNamesForwardedOrNot)
{
    const HMODULE module = LoadLibraryA("C:\\Windows\\SysWOW64\\exports.dll");
    ASSERT_NE(module, nullptr);
    // TickCount is forwarded and still found by its own name.
    for (const char* name : {"DllRegisterServer", "DllCanUnloadNow", "TickCount"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    // Matching is exact: case, a decorated name, the forwarded target and the empty name all fail
    // with ERROR_PROC_NOT_FOUND.
    const char* absent[] = {
        "NoSuchExport",
        "dllregisterserver",
        "DllRegisterServer@0",
        "GetTickCount",  // what TickCount forwards to, in another library
        "",
    };
    for (const char* name : absent) {
        SCOPED_TRACE(name);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetProcAddress(module, name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    // A pointer value of 1 asks for an ordinal, and no ordinal is found.
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<const char*>(1)), nullptr);  // ordinal
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(Library, ExportsOtherThanRegistrationCannotRunHere)
{
    const HMODULE module = LoadLibraryA("C:\\Windows\\SysWOW64\\exports.dll");
    ASSERT_NE(module, nullptr);
    for (const char* name : {"DllCanUnloadNow", "TickCount"}) {
        const ExportFunction function = Export(module, name);
        ASSERT_NE(function, nullptr) << name;
        // Even the forwarded TickCount returns E_NOTIMPL rather than reaching kernel32.
        EXPECT_EQ(static_cast<uint32_t>(function()), 0x80004001u) << name;  // E_NOTIMPL
    }
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(Library, EachLoadedLibraryRegistersThroughAFunctionOfItsOwn)
{
    fs::copy_file(kImages / "exports.dll", m_system / "other.dll");
    const HMODULE module = LoadLibraryA("C:\\Windows\\SysWOW64\\exports.dll");
    const HMODULE other = LoadLibraryA("C:\\Windows\\SysWOW64\\other.dll");
    const HMODULE again = LoadLibraryA("C:\\Windows\\SysWOW64\\exports.dll");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(other, nullptr);
    // Each library gets its own DllRegisterServer address, while a second load of the same library
    // gives the one it already had.
    EXPECT_NE(Export(module, "DllRegisterServer"), Export(other, "DllRegisterServer"));
    EXPECT_EQ(Export(again, "DllRegisterServer"), Export(module, "DllRegisterServer"));
    const ExportFunction registerServer = Export(module, "DllRegisterServer");
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_TRUE(FreeLibrary(other));

    // Called once its library is freed, it runs nothing: ERROR_INVALID_HANDLE.
    EXPECT_EQ(static_cast<uint32_t>(registerServer()), 0x80070006u);
}

TEST_F(Library, AtMostSixtyFourLibrariesThatRegisterAreLoadedAtOnce)
{
    std::vector<HMODULE> modules;
    for (int i = 0; i < 64; ++i) {
        const std::string name = "copy-" + std::to_string(i) + ".dll";
        fs::copy_file(kImages / "exports.dll", m_system / name);
        modules.push_back(LoadLibraryA(("C:\\Windows\\SysWOW64\\" + name).c_str()));
        ASSERT_NE(modules.back(), nullptr) << name;
    }
    fs::copy_file(kImages / "exports.dll", m_system / "one-more.dll");
    SetLastError(ERROR_SUCCESS);
    // The 65th library that exports DllRegisterServer is refused with ERROR_NOT_ENOUGH_MEMORY.
    EXPECT_EQ(LoadLibraryA("C:\\Windows\\SysWOW64\\one-more.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // A library without DllRegisterServer needs no registration of its own.
    fs::copy_file(kSamples / "no-export.dll", m_system / "no-export.dll");
    const HMODULE withoutRegistration = LoadLibraryA("C:\\Windows\\SysWOW64\\no-export.dll");
    EXPECT_NE(withoutRegistration, nullptr);
    EXPECT_TRUE(FreeLibrary(withoutRegistration));

    // Freeing one copy frees its place, so one-more.dll now loads.
    EXPECT_TRUE(FreeLibrary(modules.back()));
    const HMODULE oneMore = LoadLibraryA("C:\\Windows\\SysWOW64\\one-more.dll");
    EXPECT_NE(oneMore, nullptr);
    // The freed handle is swapped for the new one, so the loop frees each of the 64 loaded modules
    // once.
    modules.back() = oneMore;
    for (const HMODULE module : modules) {
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST(LibraryFreeing, ModulesThatWereNotLoadedAreNotFreed)
{
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // kernel32 is built in and not counted, so freeing it fails and leaves its exports reachable.
    EXPECT_FALSE(FreeLibrary(GetModuleHandleA("kernel32")));
    EXPECT_NE(GetProcAddress(GetModuleHandleA("kernel32"), "IsWow64Process"), nullptr);
}
