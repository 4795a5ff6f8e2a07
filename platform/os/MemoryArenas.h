#pragma once
// The heaps the allocator keeps for the program's threads, and what they keep.

// Call first in main, before any thread starts. The C library gives threads heaps of
// their own, up to eight for each processor, and each heap keeps the high-water mark of
// the work its threads did: Quenmar's window and one download at a time gain nothing from
// them, and a process that runs for days would grow by up to a megabyte for each. Two heaps
// serve it: one for the window, one shared by the workers.
void KeepMemoryArenasFew();

// Hands the pages of memory that was freed back to the system. A heap keeps what a dialog
// or a download freed, as holes between what lives on, so a window used all day would
// keep the high-water mark of every dialog and download it saw. Any thread may call it.
void ReturnFreedMemory();
