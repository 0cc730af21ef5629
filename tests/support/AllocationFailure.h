#pragma once

// Makes one later allocation of this test program throw std::bad_alloc.
// Armed with n, the n-th allocation from now fails; later ones succeed.
class AllocationFailure {
public:
    explicit AllocationFailure(long n);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // Whether the armed allocation has happened.
    static bool Fired();
};
