// Bodies read through as the download worker reads them: in 512-byte blocks, with the
// length that the server announced.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <numeric>
#include <thread>
#include <vector>

#include "tests/net/NetTest.h"
#include "tests/support/FaultServer.h"

namespace {

struct BodyCase
{
    const char* target;
    LONGLONG length;
    std::vector<unsigned> blocks;
};

void PrintTo(const BodyCase& body, std::ostream* out)
{
    *out << body.target;
}

class ReadBody : public testing::TestWithParam<BodyCase>
{
protected:
    FaultServer m_server;
    CInternetSession m_session;
};

TEST_P(ReadBody, InBlocksOfWhatWasAsked)
{
    const BodyCase& expected = GetParam();
    const auto file = Open(m_session, m_server.Url(expected.target));
    EXPECT_EQ(file->Seek(0, CHttpFile::end), expected.length);
    EXPECT_EQ(file->Seek(0, CHttpFile::begin), 0);

    const Body body = ReadToEnd(*file);
    EXPECT_EQ(body.blocks, expected.blocks);
    EXPECT_EQ(body.bytes,
              PatternBytes(std::accumulate(expected.blocks.begin(), expected.blocks.end(), 0u)));
    char more[512];
    EXPECT_EQ(file->Read(more, sizeof more), 0u);  // the end stays the end
}

const BodyCase kBodies[] = {
    {"/generated/1000", 1000, {512, 488}},
    {"/generated/0", 0, {}},
    {"/generated/1024", 1024, {512, 512}},
    {"/generated/1", 1, {1}},
    // No Content-Length: the length is unknown, the body whole all the same.
    {"/chunked/1500", -1, {512, 512, 476}},
    {"/chunked/0", -1, {}},
    // Encoded, the length announced is not the file's: it reads as unknown, the body
    // arrives decoded.
    {"/gzip/3000", -1, {512, 512, 512, 512, 512, 440}},
    // One byte every 10 ms is slow, not stalled.
    {"/trickle/300", 300, {300}},
    // The length is the final answer's, not a redirection's.
    {"/redirect/5/generated/700", 700, {512, 188}},
};
INSTANTIATE_TEST_SUITE_P(Bodies, ReadBody, testing::ValuesIn(kBodies));

class OpenFile : public testing::Test
{
protected:
    FaultServer m_server;
    CInternetSession m_session;
};

TEST_F(OpenFile, LengthsBeyondFourGibibytesAreExact)
{
    const auto file = Open(m_session, m_server.Url("/generated/5000000001"));
    EXPECT_EQ(file->Seek(0, CHttpFile::end), 5000000001);
    char block[512];
    ASSERT_EQ(file->Read(block, sizeof block), 512u);
    EXPECT_EQ(std::string(block, sizeof block), PatternBytes(512));
}

TEST_F(OpenFile, SeeksOnlyToItsStartBeforeReadingAndToItsEnd)
{
    const auto file = Open(m_session, m_server.Url("/generated/1000"));
    EXPECT_EQ(file->Seek(0, CHttpFile::begin), 0);
    EXPECT_EQ(file->Seek(0, CHttpFile::begin), 0);
    char block[100];
    ASSERT_EQ(file->Read(block, sizeof block), 100u);

    const std::string onceOnly = "The download can be read only once, from its start.";
    EXPECT_EQ(FailureOf([&] { file->Seek(0, CHttpFile::begin); }).description, onceOnly);
    EXPECT_EQ(FailureOf([&] { file->Seek(0, CHttpFile::current); }).description, onceOnly);
    EXPECT_EQ(FailureOf([&] { file->Seek(10, CHttpFile::end); }).description, onceOnly);
    EXPECT_EQ(file->Seek(0, CHttpFile::end), 1000);

    // Reading goes on where it stopped.
    const Body rest = ReadToEnd(*file);
    EXPECT_EQ(rest.blocks, (std::vector<unsigned>{512, 388}));
    EXPECT_EQ(std::string(block, sizeof block) + rest.bytes, PatternBytes(1000));
}

TEST_F(OpenFile, SeeksAheadAreRefusedBeforeReadingToo)
{
    const auto file = Open(m_session, m_server.Url("/generated/1000"));
    const Failure ahead = FailureOf([&] { file->Seek(100, CHttpFile::begin); });
    EXPECT_EQ(ahead.error, 43u);  // CURLE_BAD_FUNCTION_ARGUMENT
    EXPECT_EQ(ahead.description, "The download can be read only once, from its start.");
}

TEST_F(OpenFile, ClosesTwiceAndIsThenUnusable)
{
    const auto file = Open(m_session, m_server.Url("/generated/100000/x.dll"));
    file->Close();
    file->Close();
    char block[512];
    EXPECT_EQ(FailureOf([&] { file->Read(block, sizeof block); }).description,
              "The download has been closed.");
    EXPECT_EQ(FailureOf([&] { file->Seek(0, CHttpFile::end); }).description,
              "The download has been closed.");
    EXPECT_EQ(file->GetFileName(), "");
    m_session.Close();
    m_session.Close();
}

// Every worker has a session of its own; they share nothing but libcurl's start.
TEST(Workers, DownloadAtTheSameTime)
{
    FaultServer server;
    constexpr int kWorkers = 4;
    std::vector<Body> bodies(kWorkers);
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&, i] {
            CInternetSession session;
            const auto file = Open(session, server.Url("/generated/300000"));
            bodies[i] = ReadToEnd(*file);
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    const std::string expected = PatternBytes(300000);
    for (const Body& body : bodies) {
        EXPECT_EQ(body.bytes.size(), 300000u);
        EXPECT_TRUE(body.bytes == expected);
    }
}

std::size_t PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stoul(line.substr(6));
        }
    }
    return 0;
}

// Makes the peak resident size the current one, so that the next peak is this test's.
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST(LargeBody, PassesThroughWithoutGrowingMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so resident size means nothing";
#endif
    FaultServer server;
    CInternetSession session;
    constexpr LONGLONG kSize = 256LL * 1024 * 1024;
    const auto file = Open(session, server.Url("/generated/268435456"));
    ASSERT_EQ(file->Seek(0, CHttpFile::end), kSize);

    ResetPeakResident();
    const std::size_t before = PeakResidentKiB();
    // Past the first block, whose bytes begin as an image does, byte i of the body is
    // i modulo 251.
    const std::string first = PatternBytes(512);
    std::string periodic(512 + 251, '\0');
    for (std::size_t i = 0; i < periodic.size(); ++i) {
        periodic[i] = static_cast<char>(i % 251);
    }
    char block[512];
    LONGLONG total = 0;
    bool intact = true;
    while (const unsigned read = file->Read(block, sizeof block)) {
        const char* expected = total < 512 ? first.data() + total : periodic.data() + total % 251;
        intact = intact && std::memcmp(block, expected, read) == 0;
        total += read;
    }
    const std::size_t growth = PeakResidentKiB() - before;

    EXPECT_EQ(total, kSize);
    EXPECT_TRUE(intact);
    EXPECT_LT(growth, 16u * 1024) << "KiB";
}

}  // namespace
