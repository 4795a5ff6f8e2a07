#pragma once
// The figures the download dialog shows after each block, in whole numbers that "%d"
// prints.

#include <cstdint>

struct DownloadFigures
{
    int sizeKb;            // the file's size, or what has arrived while the size is unknown
    int downloadedKb;      // what has arrived
    int kbPerSecond;       // whole kilobytes a second since the transfer began
    int percent;           // of the size; 0 while the size is unknown
    int progressUpper;     // the progress bar's range and position: bytes, scaled alike
    int progressPosition;  // where a file is too large for the bar to count it in bytes
};

// `total` is -1 when the server did not tell the length.
DownloadFigures FiguresOf(int64_t total, int64_t downloaded, double seconds);
