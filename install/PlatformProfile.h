#pragma once
// Which Windows release the program runs on, and the two directories that follow from
// it: the staging directory that downloads go to and the system directory that
// libraries are installed in.

#include <cstdint>
#include <string>

// What the version query and the WOW64 query reported.
struct PlatformProfile
{
    uint32_t platformId = 0;  // 1: the Windows 95 family, 2: NT; 0: the query failed
    uint32_t major = 0;
    uint32_t minor = 0;
    bool wow64 = false;

    bool IsNt50() const { return IsNt(5, 0); }
    bool IsNt51() const { return IsNt(5, 1); }
    bool IsNt60() const { return IsNt(6, 0); }
    bool IsNt61() const { return IsNt(6, 1); }
    bool IsNt61Wow64() const { return IsNt(6, 1) && wow64; }
    bool IsNt62Native() const { return IsNt(6, 2) && !wow64; }
    bool IsNt62Wow64() const { return IsNt(6, 2) && wow64; }
    bool Is9x40() const { return Is9x4() && minor == 0; }
    bool Is9x4Later() const { return Is9x4() && minor != 0; }
    bool Is9x490() const { return Is9x4() && minor >= 90; }

private:
    bool IsNt(uint32_t wantMajor, uint32_t wantMinor) const
    {
        return platformId == 2 && major == wantMajor && minor == wantMinor;
    }
    bool Is9x4() const { return platformId == 1 && major == 4; }
};

// The two rules below take anything that answers the version predicates: a profile
// already queried, or the main dialog, whose predicates each query the system afresh.

// NT 6.x stages in ProgramData on the Windows drive; everything else beside the program.
template <class Profile>
std::string StageDirFor(const Profile& profile, const std::string& windowsDir,
                        const std::string& exeDir)
{
    if (profile.IsNt61() || profile.IsNt61Wow64() || profile.IsNt62Native() ||
        profile.IsNt62Wow64() || profile.IsNt60()) {
        return windowsDir.substr(0, 1) + ":\\ProgramData\\";
    }
    return exeDir;
}

// Each rule that holds replaces the text, so a later rule wins. Texts are joined as they
// are: a Windows directory that is a drive root gives a doubled backslash.
template <class Profile>
std::string SystemDirFor(const Profile& profile, const std::string& windowsDir)
{
    std::string systemDir;
    if (profile.IsNt51() || profile.IsNt61() || profile.IsNt60() || profile.IsNt62Native()) {
        systemDir = windowsDir + "\\System32\\";
    }
    if (profile.IsNt50()) {
        systemDir = windowsDir + "\\System32\\";
    }
    if (profile.Is9x40() || profile.Is9x4Later() || profile.Is9x490()) {
        systemDir = windowsDir + "\\System\\";
    }
    if (profile.IsNt61Wow64() || profile.IsNt62Wow64()) {
        systemDir = windowsDir + "\\SysWOW64\\";
    }
    return systemDir;
}
