#pragma once
// The heap a benchmark takes through operator new (every standard container;
// Qt's own strings and lists allocate beside it and are not counted): what is
// in use now and the most in use at any moment since the last reset. A path's
// memory per row is the peak over a run less what was in use before it.
// Linking this library replaces the program's operator new and delete.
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
