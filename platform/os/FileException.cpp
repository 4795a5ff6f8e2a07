/*
 * Turns a CFileException into a sentence for the user: the file's name, then a reason. An ELOOP
 * error chooses the reason before the cause does; otherwise the cause chooses it.
 */
#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/os/File.h"

namespace {

// The end of the sentence that starts with the file's name.
const char* ReasonOf(int cause, LONG osError)
{
    // A link is never written through, nor replaced.
    if (osError == ELOOP) {
        return "cannot be written: a link stands under its name.";
    }
    // Causes without a sentence of their own, such as badSeek or endOfFile, fall to the general
    // one.
    switch (cause) {
        case CFileException::fileNotFound:
            return "cannot be opened: the file does not exist.";
        case CFileException::badPath:
            return "cannot be opened: the folder does not exist.";
        case CFileException::tooManyOpenFiles:
            return "cannot be opened: too many files are open.";
        case CFileException::accessDenied:
            return "cannot be opened: access is denied.";
        case CFileException::sharingViolation:
            return "cannot be opened: another program is using it.";
        case CFileException::diskFull:
            return "cannot be written: the disk is full.";
        case CFileException::hardIO:
            return "cannot be read or written: the device failed.";
        case CFileException::invalidFile:
            return "cannot be used: it is not open.";
        default:
            return "cannot be used: the system reported an error.";
    }
}

}  // namespace

CFileException::CFileException(int cause, LONG osError, std::string fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
{
}

bool CFileException::GetErrorMessage(char* buffer, unsigned maxChars, unsigned* helpContext) const
{
    if (helpContext) {
        *helpContext = 0;
    }
    // A null buffer also gives false. helpContext is zeroed whatever happens.
    if (!buffer || maxChars == 0 || m_cause == none) {
        return false;
    }
    // For example, name "C:\a.txt" with cause diskFull gives "C:\a.txt cannot be written: the disk
    // is full."
    const std::string message = m_strFileName + ' ' + ReasonOf(m_cause, m_lOsError);
    // One place is kept for the terminator. With maxChars 10 and a 40-byte message, 9 bytes are
    // copied and buffer[9] gets the zero.
    const auto length = std::min<std::size_t>(message.size(), maxChars - 1);
    message.copy(buffer, length);
    buffer[length] = '\0';
    return true;
}

void CFileException::Delete()
{
    // Only for an exception made with new, as the thrown ones are. Nothing may touch the object
    // afterwards.
    delete this;
}
