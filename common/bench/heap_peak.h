#pragma once
// The heap a benchmark takes, every allocation of the process (the standard
// containers and Qt's strings, lists and byte arrays alike): what is in use
// now and the most in use at any moment since the last reset. A path's
// memory per row is the peak over a run less what was in use before it.
// Linking this library puts counting forms of malloc, free and their kin in
// place of the C library's for the whole process.
namespace bench_support {

long long heapInUse();
long long heapPeak();
// Starts a new peak at what is in use now.
void resetHeapPeak();

// Measures one run: construct before it, read after it.
class HeapPeakScope {
public:
    HeapPeakScope() : before_(heapInUse()) { resetHeapPeak(); }
    // Bytes above what was in use at the start, at the run's peak.
    long long bytes() const { return heapPeak() - before_; }

private:
    long long before_;
};

}  // namespace bench_support
