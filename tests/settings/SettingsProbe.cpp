// A program that asks for its servers from several threads at once, as the catalogue and
// the download worker do, and prints what each was told.

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "catalog/CatalogServer.h"
#include "download/DownloadServer.h"

int main()
{
    std::vector<std::string> answers(4);
    std::vector<std::thread> threads;
    for (auto& answer : answers) {
        threads.emplace_back([&answer] {
            const CatalogServer server = CatalogServerAddress();
            answer = server.host + ':' + std::to_string(server.port) + ' ' + DownloadBaseUrl();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& answer : answers) {
        std::printf("%s\n", answer.c_str());
    }
    return 0;
}
