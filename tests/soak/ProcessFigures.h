#pragma once
// What the soak's own process holds now: the figures that creep when something leaks.

struct ProcessFigures
{
    long residentKiB = 0;
    long descriptors = 0;  // open file descriptors
    long threads = 0;
};

ProcessFigures ProcessFiguresNow();
