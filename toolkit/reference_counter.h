// Shared base of every toolkit object that is handed around: it starts with its creator's
// reference, and whoever takes another reference gives it back with forget.
#pragma once

#include <cstdint>

namespace toolkit {

class CReferenceCounter {
public:
    CReferenceCounter() = default;
    CReferenceCounter(const CReferenceCounter&) = delete;
    CReferenceCounter& operator=(const CReferenceCounter&) = delete;
    virtual ~CReferenceCounter() = default;

    // Drops one reference and deletes the object when it was the last one.
    virtual void forget();
    virtual void remember();

    std::int32_t getNbReference() const { return references_; }

private:
    std::int32_t references_ = 1;
};

// Holds a reference for as long as it lives: an object running code that calls out (a host may
// close the editor from inside, freeing the views) stays alive until that code is done.
class CReferenceHold {
public:
    explicit CReferenceHold(CReferenceCounter* object) : object_(object) { object_->remember(); }
    ~CReferenceHold() { object_->forget(); }
    CReferenceHold(const CReferenceHold&) = delete;
    CReferenceHold& operator=(const CReferenceHold&) = delete;

private:
    CReferenceCounter* object_;
};

} // namespace toolkit
