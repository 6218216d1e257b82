// Counts every allocation of the executable that links it: it replaces the global operator new
// (and, with glibc, malloc itself), so a test that uses it has an executable of its own.
#pragma once

// Allocations made while an object of this class lives are counted.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long count() const;
    // Whether calls of malloc that bypass operator new are counted too.
    static bool countsMalloc();
};
