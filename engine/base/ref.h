#pragma once

#include <compare>
#include <cstddef>
#include <utility>

namespace engine {

// An object with an intrusive reference count.
//
// A new object starts with a count of 0 and belongs to nobody. Hand it at once to an owner:
// a RefPtr (make<T>() and every create() return one) or a parent node (addChild retains it).
// The object deletes itself when the last owner lets go. Never wrap `this` in a RefPtr inside a
// constructor: the count would drop back to 0 and delete the half-built object.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++count_; }
    // Deletes the object when the count reaches 0.
    void release() {
        if (--count_ == 0) delete this;
    }
    int referenceCount() const { return count_; }

private:
    int count_ = 0;
};

// An owning pointer to a Ref: retains on construction and copy, releases on destruction.
// It converts implicitly from a raw pointer (the count lives in the object, so adopting the same
// object twice is safe) but never implicitly back to one: keep a RefPtr (or `auto`) for objects
// you create, so nothing is deleted under your feet.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.detach()) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset(T* object = nullptr) { *this = RefPtr(object); }
    // Gives up ownership without releasing; the caller takes over the count.
    T* detach() { return std::exchange(object_, nullptr); }

private:
    void retainObject() {
        if (object_) object_->retain();
    }
    void releaseObject() {
        if (object_) object_->release();
    }

    T* object_ = nullptr;
};

template <class T, class U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) {
    return a.get() == b.get();
}
template <class T, class U>
bool operator==(const RefPtr<T>& a, const U* b) {
    return a.get() == b;
}
template <class T>
bool operator==(const RefPtr<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}
template <class T, class U>
auto operator<=>(const RefPtr<T>& a, const RefPtr<U>& b) {
    return a.get() <=> b.get();
}

// Creates a T and returns its first owner.
template <class T, class... A>
RefPtr<T> make(A&&... args) {
    return RefPtr<T>(new T(std::forward<A>(args)...));
}

}  // namespace engine
