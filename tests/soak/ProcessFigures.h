#pragma once
// What the soak's own process holds now: the figures that creep when something leaks.

// Resident memory and where it lies, in KiB.
struct MemoryFigures
{
    long resident = 0;
    long anonymous = 0;  // the process's own pages: its heaps, stacks and private mappings
    long files = 0;      // pages of mapped files: the program's and its libraries' code
    long heapInUse = 0;  // allocated and not freed, in every arena of the allocator
    long heapFree = 0;   // freed, kept by the allocator
};

struct ProcessFigures
{
    MemoryFigures memory;
    long descriptors = 0;  // open file descriptors
    long threads = 0;
};

ProcessFigures ProcessFiguresNow();
