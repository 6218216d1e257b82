// The nearest breakpoint c = k / perUnit of a magnitude a (of each lane of a vector of doubles),
// as its index and value, for the tables of the engine's own functions.
#pragma once

#include "engine/double_pair.h"

namespace amberlow::engine {

template <class V> struct Breakpoint;

template <> struct Breakpoint<double> {
    int index;
    double at;
    Breakpoint(double a, double perUnit)
        : index(static_cast<int>(a * perUnit + 0.5)), at(index / perUnit) {}
    template <class Entry, class Field> double read(const Entry* table, Field field) const {
        return table[index].*field;
    }
};

template <> struct Breakpoint<DoublePair> {
    int index[2];
    DoublePair at;
    Breakpoint(DoublePair a, double perUnit)
        : index{static_cast<int>(a[0] * perUnit + 0.5), static_cast<int>(a[1] * perUnit + 0.5)},
          at{index[0] / perUnit, index[1] / perUnit} {}
    template <class Entry, class Field> DoublePair read(const Entry* table, Field field) const {
        return DoublePair{table[index[0]].*field, table[index[1]].*field};
    }
};

} // namespace amberlow::engine
