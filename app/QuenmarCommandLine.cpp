/*
 * Reads the arguments one at a time into a request. The first one that settles the answer is kept.
 * The number of PROGRAMs is judged only at the last argument.
 */
#include "app/QuenmarCommandLine.h"

#include <string_view>

void CQuenmarCommandLineInfo::ParseParam(const char* param, bool flag, bool last)
{
    // Once help, the version or a misuse is set, later arguments are ignored, so "--help --bogus"
    // still prints the usage.
    if (m_request == Request::help || m_request == Request::version ||
        m_request == Request::misuse) {
        return;
    }
    // Flags arrive without their first dash: "--help" comes as "-help" and "-h" as "h".
    const std::string_view text(param);
    // A third PROGRAM or later is not kept; the second alone already makes a misuse.
    if (!flag) {
        if (m_strFileName.empty()) {
            m_strFileName = text;
        } else if (m_strSecondFile.empty()) {
            m_strSecondFile = text;
        }
    } else if (text == "h" || text == "-help") {
        m_request = Request::help;
        return;
    } else if (text == "-version") {
        m_request = Request::version;
        return;
    } else if (text == "-missing") {
        m_request = Request::missing;
    } else {
        Misuse("unknown option '-" + std::string(text) + "'");
        return;
    }
    // Checks that need every argument wait for the last one, so "--missing" followed by PROGRAM is
    // not faulted early.
    if (!last) {
        return;
    }
    if (!m_strSecondFile.empty()) {
        Misuse("one PROGRAM at a time, not both '" + m_strFileName + "' and '" + m_strSecondFile +
               "'");
    } else if (m_request == Request::missing && m_strFileName.empty()) {
        Misuse("--missing needs a PROGRAM");
    }
}

void CQuenmarCommandLineInfo::Misuse(std::string what)
{
    m_request = Request::misuse;
    m_strMisuse = std::move(what);
}
