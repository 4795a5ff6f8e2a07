#pragma once
// Local files on Windows paths, as the framework's file class gives them. A file opened
// without share flags is the opener's alone until it is closed: no other opener, in
// this process or another, reads or writes it meanwhile.

#include <memory>
#include <string>

#include "platform/os/WinTypes.h"

// A failed file operation. Thrown by pointer, as the framework throws it; the catcher
// releases it with Delete(). Open() fills one given by the caller instead.
class CFileException
{
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, std::string fileName);

    // What happened, in words a user understands, naming the file; cut to maxChars - 1
    // characters and terminated. False when maxChars is 0 or nothing failed.
    bool GetErrorMessage(char* buffer, unsigned maxChars, unsigned* helpContext = nullptr) const;
    void Delete();  // for one that was thrown

    int m_cause = none;
    LONG m_lOsError = 0;  // errno
    std::string m_strFileName;
};

class NewFile;

class CFile
{
public:
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    CFile();
    ~CFile();  // as Abort()
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeCreate (without modeNoTruncate) writes a new file that takes the name only when
    // Close() finishes it, replacing a file of that name whole; until then whatever has
    // the name stays as it was. It is refused when another opener holds that file for
    // itself, and when the name is a link (never followed) or a folder. A device is
    // written where it is. False, with `error` filled when given, when it cannot be opened.
    bool Open(const char* windowsPath, unsigned openFlags, CFileException* error = nullptr);
    // All `count` bytes, or a CFileException* thrown (a full disk, say).
    void Write(const void* buffer, unsigned count);
    // Finishes the file: a new one takes its name now. Throws a CFileException* when that
    // fails, or when the system reports a late write error.
    void Close();
    // Lets the file go without a word: a new one is dropped, and nothing takes its name.
    void Abort();

private:
    int Descriptor() const;

    int m_fd = -1;
    std::unique_ptr<NewFile> m_new;  // for modeCreate
    std::string m_path;
};
