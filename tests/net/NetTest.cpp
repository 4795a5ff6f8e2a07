/*
 * Helpers shared by the session tests. Open calls OpenURL with the download worker's flags and
 * hands the result to an owning pointer, ReadToEnd reads a body block by block, and PatternBytes
 * rebuilds the bytes the fault server sends so that bodies can be compared.
 */
#include "tests/net/NetTest.h"

#include "tests/support/FaultServer.h"

std::unique_ptr<CHttpFile> Open(CInternetSession& session, const std::string& url)
{
    return std::unique_ptr<CHttpFile>(session.OpenURL(url.c_str(), 1, kDownloadFlags));
}

Body ReadToEnd(CHttpFile& file, unsigned blockSize)
{
    Body body;
    std::vector<char> block(blockSize);
    // The loop stops at the first read that returns 0, so that 0 is never appended to blocks; an
    // empty body gives no blocks at all.
    while (const unsigned read = file.Read(block.data(), blockSize)) {
        body.bytes.append(block.data(), read);
        body.blocks.push_back(read);
    }
    return body;
}

std::string PatternBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = FaultServer::Pattern(i);
    }
    return bytes;
}
