#pragma once

#include <functional>

#include "engine/action/action.h"

namespace engine {

// Calls a function.
class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override;

private:
    std::function<void()> fn_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public InstantAction {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override;

private:
    std::function<void(Node*)> fn_;
};

// Removes the node from its parent (cleaning it up by default, which stops this action too).
class RemoveSelf : public InstantAction {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

protected:
    void perform() override;

private:
    bool cleanup_;
};

class Show : public InstantAction {
public:
    static RefPtr<Show> create();

protected:
    void perform() override;
};

class Hide : public InstantAction {
public:
    static RefPtr<Hide> create();

protected:
    void perform() override;
};

}  // namespace engine
