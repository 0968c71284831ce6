#pragma once
// One small model beside Machine: a state that windows and the engine share, read and changed
// under the machine's lock (inside a Machine::Access). Every change marks the model's dirty bit,
// so its views repaint; a new model is a state type and one ModelPart member in Machine.

#include "machine/ChangeMarks.h"

#include <cstdint>
#include <type_traits>

template <typename State, uint32_t Bit>
class ModelPart {
public:
    explicit ModelPart(ChangeMarks &marks) : marks_(marks) {}
    ModelPart(const ModelPart &) = delete;
    ModelPart &operator=(const ModelPart &) = delete;

    const State &get() const { return state_; }

    // Changes the state through `change`, which may return a value, and marks it changed.
    // The mark comes last so that, on the engine's hot path, its rare slow call ends the edit.
    template <typename F> decltype(auto) edit(F &&change)
    {
        if constexpr (std::is_void_v<decltype(change(state_))>) {
            change(state_);
            marks_.mark(Bit);
        } else {
            decltype(auto) result = change(state_);
            marks_.mark(Bit);
            return result;
        }
    }

    // For a writer that changes the state often under one lock hold (the engine's counts): the
    // state without a mark, and the mark given once before the lock goes.
    State &unmarked() { return state_; }
    void markChanged() { marks_.mark(Bit); }

private:
    ChangeMarks &marks_;
    State state_;
};
