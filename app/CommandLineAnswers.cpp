/*
 * Answers the requests that need no window on standard output or standard error, before any
 * display is opened. AnswerWithoutWindow switches on the request that the parser settled. Help and
 * the version print and give 0. A misuse prints one line and gives 2. --missing hands over to
 * RunMissingCommand. The window request gives no value, so main goes on to open the dialog.
 */
#include "app/CommandLineAnswers.h"

#include <cstdio>

#include "app/MissingCommand.h"
#include "platform/os/AppName.h"
#include "settings/UserSettings.h"

namespace {

using Request = CQuenmarCommandLineInfo::Request;

// %1$s: the command's name; %2$s: the settings file inside the user's folder for them.
constexpr const char* kUsage =
    "usage: %1$s [PROGRAM]\n"
    "       %1$s --missing PROGRAM\n"
    "Repairs \"missing DLL\" errors in a Wine prefix: finds the library in the catalogue,\n"
    "downloads it, copies it into the system folder and has Wine register it.\n"
    "\n"
    "  PROGRAM            a Windows program or library: the window lists the libraries\n"
    "                     it misses and searches the catalogue for the first\n"
    "  --missing PROGRAM  print the libraries PROGRAM misses, one a line, without a window\n"
    "                     (exit 0: none, 1: some, 2: not a readable Windows image)\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --                 end the options: a PROGRAM that starts with '-' may follow\n"
    "\n"
    "Settings file: ${XDG_CONFIG_HOME:-$HOME/.config}/%2$s\n"
    "  [catalog]   server = HOST:PORT   the catalogue server\n"
    "              tls = yes|no         require TLS with a verified certificate (no)\n"
    "  [download]  base = URL           the download tree (http:// or https://)\n"
    "Environment: QUENMAR_CATALOG_SERVER=HOST:PORT and QUENMAR_DOWNLOAD_BASE=URL come\n"
    "before the settings file, and so does QUENMAR_CATALOG_TLS=1|0; CURL_CA_BUNDLE, then\n"
    "SSL_CERT_FILE, names the authorities that https and TLS trust (else the system's);\n"
    "WINEPREFIX names the Wine prefix (else ~/.wine).\n";

}  // namespace

std::optional<int> AnswerWithoutWindow(const CQuenmarCommandLineInfo& command)
{
    // The platform's application name heads every message and fills each %1$s of the usage.
    const char* name = AfxGetAppName().c_str();
    switch (command.m_request) {
        case Request::help:
            // Positional arguments let the one name fill the usage twice while the settings file
            // is passed only once.
            std::printf(kUsage, name, kUserSettingsFile);
            return 0;
        case Request::version:
            std::printf("%s %s\n", name, QUENMAR_VERSION);
            return 0;
        case Request::missing:
            return RunMissingCommand(command.m_strFileName);
        case Request::misuse:
            // Example: '-x' reaches the parser as 'x' and prints "NAME: unknown option '-x'; 'NAME
            // --help' lists the options", then the program exits 2.
            std::fprintf(stderr, "%s: %s; '%s --help' lists the options\n", name,
                         command.m_strMisuse.c_str(), name);
            return 2;
        // Breaking out instead of returning leads to the empty optional below.
        case Request::window:
            break;
    }
    // No value tells main to start the windowing system.
    return std::nullopt;
}
