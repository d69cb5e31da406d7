#pragma once

#include "engine/action/action.h"

namespace engine {

// Runs an action with its progress reshaped by an easing curve.
class EaseAction : public FiniteTimeAction {
public:
    explicit EaseAction(RefPtr<FiniteTimeAction> action);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    virtual float ease(float t) const = 0;

private:
    RefPtr<FiniteTimeAction> action_;
};

// Starts slowly.
class EaseSineIn : public EaseAction {
public:
    static RefPtr<EaseSineIn> create(RefPtr<FiniteTimeAction> action);
    using EaseAction::EaseAction;

protected:
    float ease(float t) const override;
};

// Ends slowly.
class EaseSineOut : public EaseAction {
public:
    static RefPtr<EaseSineOut> create(RefPtr<FiniteTimeAction> action);
    using EaseAction::EaseAction;

protected:
    float ease(float t) const override;
};

// Starts and ends slowly.
class EaseSineInOut : public EaseAction {
public:
    static RefPtr<EaseSineInOut> create(RefPtr<FiniteTimeAction> action);
    using EaseAction::EaseAction;

protected:
    float ease(float t) const override;
};

}  // namespace engine
