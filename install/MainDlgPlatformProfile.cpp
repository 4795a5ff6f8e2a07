// The main dialog's platform profile: each predicate asks the system afresh.

#include "app/MainDlg.h"
#include "install/PlatformProfile.h"
#include "platform/os/Directories.h"
#include "platform/os/Module.h"
#include "platform/os/Version.h"

namespace {

// `wow64` is what the caller learnt from IsWow64; only the WOW64 predicates read it.
PlatformProfile QueryProfile(bool wow64 = false)
{
    // Zero-filled, so that a failed query leaves platform id 0, which no predicate takes.
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, wow64};
}

std::string WindowsDirectory()
{
    char buffer[MAX_PATH] = {};
    GetWindowsDirectoryA(buffer, MAX_PATH);
    return buffer;
}

}  // namespace

bool CMainDlg::IsNt50() const
{
    return QueryProfile().IsNt50();
}
bool CMainDlg::IsNt51() const
{
    return QueryProfile().IsNt51();
}
bool CMainDlg::IsNt60() const
{
    return QueryProfile().IsNt60();
}
bool CMainDlg::IsNt61() const
{
    return QueryProfile().IsNt61();
}
bool CMainDlg::IsNt61Wow64() const
{
    return QueryProfile(IsWow64()).IsNt61Wow64();
}
bool CMainDlg::IsNt62Native() const
{
    return QueryProfile(IsWow64()).IsNt62Native();
}
bool CMainDlg::IsNt62Wow64() const
{
    return QueryProfile(IsWow64()).IsNt62Wow64();
}
bool CMainDlg::Is9x40() const
{
    return QueryProfile().Is9x40();
}
bool CMainDlg::Is9x4Later() const
{
    return QueryProfile().Is9x4Later();
}
bool CMainDlg::Is9x490() const
{
    return QueryProfile().Is9x490();
}

bool CMainDlg::IsWow64() const
{
    // Looked up at run time: systems before 64-bit Windows do not have it.
    using IsWow64ProcessFunction = BOOL (*)(HANDLE, BOOL*);
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(
        GetProcAddress(GetModuleHandleA("kernel32"), "IsWow64Process"));
    if (!isWow64Process) {
        return false;
    }
    BOOL wow64 = FALSE;
    isWow64Process(GetCurrentProcess(), &wow64);
    return wow64 != FALSE;
}

void CMainDlg::ChooseStageDir()
{
    m_strStageDir = StageDirFor(*this, WindowsDirectory(), m_strExeDir);
}

std::string CMainDlg::ChooseSystemDir() const
{
    return SystemDirFor(*this, WindowsDirectory());
}
