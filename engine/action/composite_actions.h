#pragma once

#include <vector>

#include "engine/action/action.h"

namespace engine {

using FiniteActions = std::vector<RefPtr<FiniteTimeAction>>;

// Runs actions one after the other; empty entries are skipped.
class Sequence : public FiniteTimeAction {
public:
    static RefPtr<Sequence> create(FiniteActions actions);
    template <class... A>
    static RefPtr<Sequence> create(A&&... actions) {
        return create(FiniteActions{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    explicit Sequence(FiniteActions actions);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteActions actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    double currentStart_ = 0;  // seconds into the sequence
};

// Runs actions together; it lasts as long as the longest. Empty entries are skipped.
class Spawn : public FiniteTimeAction {
public:
    static RefPtr<Spawn> create(FiniteActions actions);
    template <class... A>
    static RefPtr<Spawn> create(A&&... actions) {
        return create(FiniteActions{RefPtr<FiniteTimeAction>(std::forward<A>(actions))...});
    }
    explicit Spawn(FiniteActions actions);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteActions actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, int times);
    Repeat(RefPtr<FiniteTimeAction> action, int times);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> action_;
    int times_;
    int completed_ = 0;
};

// Runs an action again and again until stopped. An action of no duration runs once a frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    explicit RepeatForever(RefPtr<FiniteTimeAction> action) : action_(std::move(action)) {}

    void start(Node* target) override;
    void stop() override;
    float step(float dt) override;

private:
    RefPtr<FiniteTimeAction> action_;
};

}  // namespace engine
