/*
 * Stores a curl code or HTTP status with a description. The exception lives on the heap and ends
 * itself in Delete, since its destructor is private.
 */
#include <algorithm>

#include "platform/net/Internet.h"

CInternetException::CInternetException(DWORD error, std::string description)
    : m_dwError(error), m_description(std::move(description))
{
}

bool CInternetException::GetErrorMessage(char* buffer, unsigned maxChars,
                                         unsigned* helpContext) const
{
    if (helpContext != nullptr) {
        *helpContext = 0;
    }
    if (maxChars == 0) {
        return false;
    }
    // With maxChars 5, 'Server gone' copies 'Serv' and puts the terminator at index 4.
    const size_t length = std::min<size_t>(m_description.size(), maxChars - 1);
    m_description.copy(buffer, length);
    buffer[length] = '\0';
    return true;
}

void CInternetException::Delete()
{
    delete this;
}
