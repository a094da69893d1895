#pragma once
// A growable array of plain values for lists of millions of rows. Room is
// not cleared when it is made, values are written in place several at a
// time with one check for room, and a large block asks the system for huge
// pages, so that filling 130 MB of fresh key rows takes a page fault per
// 2 MiB rather than one per 4 KiB. reserveLarge gives a std::vector's room
// the same advice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kx {

// Blocks of this size and more are given huge pages.
inline constexpr std::size_t kLargeBlockBytes = std::size_t(8) << 20;

template <typename T>
class FlatBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    FlatBuffer() = default;
    FlatBuffer(const FlatBuffer& other) { *this = other; }
    FlatBuffer(FlatBuffer&& other) noexcept { swap(other); }
    FlatBuffer& operator=(const FlatBuffer& other) {
        if (this != &other) {
            size_ = 0;
            if (other.size_ > capacity_) replace(other.size_);
            if (other.size_) std::memcpy(data_, other.data_, other.size_ * sizeof(T));
            size_ = other.size_;
        }
        return *this;
    }
    FlatBuffer& operator=(FlatBuffer&& other) noexcept {
        FlatBuffer(std::move(other)).swap(*this);
        return *this;
    }
    ~FlatBuffer() { std::free(data_); }

    void swap(FlatBuffer& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void reserve(std::size_t n) {
        if (n > capacity_) replace(n);
    }
    // n more values, to be written by the caller.
    T* grow(std::size_t n) {
        if (size_ + n > capacity_) replace(std::max(size_ + n, 2 * capacity_ + 16));
        T* at = data_ + size_;
        size_ += n;
        return at;
    }
    void push_back(T v) { *grow(1) = v; }
    void erase(std::size_t from, std::size_t n) {
        std::memmove(data_ + from, data_ + from + n, (size_ - from - n) * sizeof(T));
        size_ -= n;
    }
    // Gives the room back.
    void release() { FlatBuffer().swap(*this); }

private:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

    static T* allocate(std::size_t n) {
        std::size_t bytes = n * sizeof(T);
        void* p = nullptr;
#if defined(__linux__)
        if (bytes >= kLargeBlockBytes) {
            bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            p = std::aligned_alloc(kHugePage, bytes);
            // advice only: without huge pages the block works the same
            if (p) madvise(p, bytes, MADV_HUGEPAGE);
        }
#endif
        if (!p) p = std::malloc(bytes);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void replace(std::size_t n) {
        T* fresh = allocate(n);
        if (size_) std::memcpy(fresh, data_, size_ * sizeof(T));
        std::free(data_);
        data_ = fresh;
        capacity_ = n;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Room for n values in v, asked for huge pages when it is a large block
// made afresh; room v has already is kept as it is. Call it before the
// values are written, while the room is still untouched.
template <typename T>
void reserveLarge(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    std::vector<T>().swap(v);
    v.reserve(n);
#if defined(__linux__)
    constexpr std::size_t kPage = 4096;
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes) return;
    // the whole pages inside the block: huge pages go to the 2 MiB stretches
    // among them
    const auto from = (reinterpret_cast<std::uintptr_t>(v.data()) + kPage - 1) / kPage * kPage;
    const auto to = (reinterpret_cast<std::uintptr_t>(v.data()) + bytes) / kPage * kPage;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice only
#endif
}

}  // namespace kx
