/*
 * Turns the Win32 error from copying the staged library into the system folder into a message
 * naming the folder or the staged file involved.
 */
#include "install/CopyFailure.h"

std::string CopyFailureText(DWORD error, const std::string& systemDir, const std::string& source)
{
    switch (error) {
        // The main dialog copies with fail-if-exists set, so a library of the same name already in
        // the system folder yields this code.
        case ERROR_FILE_EXISTS:
            return "The DLL File already Exists!";
        case ERROR_PATH_NOT_FOUND:
            return "The system folder " + systemDir +
                   " does not exist! The DLL File was not installed.";
        case ERROR_ACCESS_DENIED:
            return "The system folder " + systemDir +
                   " can not be written! The DLL File was not installed.";
        case ERROR_FILE_NOT_FOUND:
            return "The downloaded DLL File " + source + " is missing! Please download it again.";
        case ERROR_SHARING_VIOLATION:
            return "The downloaded DLL File " + source +
                   " is still being written! Please try again.";
        case ERROR_DISK_FULL:
            return "The disk of " + systemDir + " is full! The DLL File was not installed.";
        // Any code not listed above is shown as its decimal value.
        default:
            return "The DLL File could not be copied into " + systemDir + " (error " +
                   std::to_string(error) + ")!";
    }
}
