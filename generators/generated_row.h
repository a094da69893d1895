#pragma once
// A row as the key engines hand it on: its picks as (serial, column) pairs in
// ascending event order and its row odds as a number. The engines build no
// text: a 14-event full system has millions of rows, and the key list makes
// a row's text only when it shows or saves it.
#include <QtGlobal>
#include <span>
#include <type_traits>
#include <utility>

#include "common/key_file.h"

namespace kalvex {

// One pick of a row: the key list's cell, so rows go into it as they come.
using RowCell = kx::KeyCell;

// Receives each row while an engine enumerates; returning false stops the
// enumeration (the combination generators stop at the key list's row limit).
// A non-owning reference to a callable, so that a row costs one indirect call
// and no allocation.
class RowSink {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, RowSink>)
    RowSink(F&& f)  // NOLINT: converts from any callable on purpose
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, std::span<const RowCell> cells, float odds) -> bool {
              return (*static_cast<std::remove_reference_t<F>*>(o))(cells, odds);
          }) {}

    bool operator()(std::span<const RowCell> cells, float odds) const { return call_(object_, cells, odds); }

private:
    void* object_;
    bool (*call_)(void*, std::span<const RowCell>, float);
};

}  // namespace kalvex
