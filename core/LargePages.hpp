#pragma once

#include <string>

namespace Quarnel
{

// Large memory blocks backed by the kernel's huge pages. A start touches tens of
// megabytes of fresh memory (decoded pictures, textures, the window's pictures), and
// every first touch of a 4 KiB page is a page fault; under a virtual machine each costs
// microseconds, so a start spent a third of its time in them. Where the kernel gives huge
// pages only to memory that asks (its "madvise" mode, Debian's default), the C library
// asks only when told to at start-up, so the program starts itself again once, told.
struct LargePages
{
    // The C library's tunables to start again with, given the kernel's huge-page mode (the
    // text of /sys/kernel/mm/transparent_hugepage/enabled) and the tunables this process
    // was started with (null when none); empty when starting again would change nothing:
    // the kernel uses huge pages everywhere or nowhere, or the huge-page tunable is already
    // set, by an earlier start or by whoever started the game.
    static std::string tunablesToStartWith(const std::string& kernelMode, const char* tunables);

    // Starts this program again with its arguments and the tunables above when they say so;
    // returns only when it did not (nothing to gain, or the start failed), and the program
    // goes on as it is. Called first thing in main, before any thread or window exists.
    static void startAgainIfUseful(char** argv);

    // The tunable that asks the C library for huge pages.
    static constexpr const char* tunable = "glibc.malloc.hugetlb";
};

} // namespace Quarnel
