#include "platform/ui/WinApp.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/os/AppName.h"
#include "platform/os/CodePage.h"
#include "platform/os/InstallationReadAhead.h"
#include "platform/os/MemoryArenas.h"
#include "platform/ui/private/IconHandle.h"
#include "platform/ui/private/InstallationStart.h"
#include "platform/ui/private/MessageBox.h"
#include "platform/ui/private/Resources.h"

namespace {

CWinApp* g_app = nullptr;

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether Qt finds a platform to show windows on. QT_QPA_PLATFORM names the platforms Qt
// tries in turn ("wayland;xcb", "offscreen", "xcb:option"): xcb needs an X display,
// wayland a compositor, and any other (offscreen, vnc, ...) needs nothing. Unnamed, the
// platform is the desktop's. ./run checks by the same rule.
bool HasDisplay()
{
    const char* named = std::getenv("QT_QPA_PLATFORM");
    if (!named || !*named) {
        return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
    }
    std::string_view platforms(named);
    while (!platforms.empty()) {
        const std::string_view entry = platforms.substr(0, platforms.find(';'));
        platforms.remove_prefix(std::min(platforms.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb"                 ? IsSet("DISPLAY")
            : name.starts_with("wayland") ? IsSet("WAYLAND_DISPLAY")
                                          : !name.empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

CWinApp::CWinApp()
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) {
        g_app = nullptr;
    }
}

bool CWinApp::InitInstance()
{
    return true;
}

HICON CWinApp::LoadIcon(int iconGroupId) const
{
    return IconFromGroup(iconGroupId);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxMessageBox(const std::string& text, unsigned type)
{
    return ShowMessageBox(AfxGetMainWnd(), text, AfxGetAppName(), type);
}

std::string AfxLoadString(int id)
{
    return std::string(FindString(id));
}

int AfxWinMain(int argc, char** argv)
{
    // Without a display Qt would abort with a message about plugins; say what helps.
    if (!HasDisplay()) {
        std::fputs(
            "Quenmar needs a display: set DISPLAY, or run under Xvfb, e.g. `xvfb-run -a ./run`; "
            "./tools/screenshot saves a picture\n",
            stderr);
        return 1;
    }
    KeepMemoryArenasFew();
    // While Qt starts, which takes the longest of the start.
    const InstallationReadAhead readAhead;
    AfxWinInit(argc, argv);
    // Qt gets the program's name alone: its own options (-style, -platform, -reverse, ...)
    // are none of the program's, and would take an argument after "--" that looks like one.
    int qtArgc = std::min(argc, 1);
    QApplication application(qtArgc, argv);
    // After Qt, which sets the locale from the environment as it starts.
    SelectAnsiCodePage();
    // Dialogs run their own loops; closing the last window must not end them.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!g_app) {
        return 1;
    }
    // Before the first window, which may read the installation; the busy window stays
    // until that window shows.
    const auto busy = MakeInstallationAtStart();
    g_app->InitInstance();
    return 0;
}
