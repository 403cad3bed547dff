#pragma once
// A column of the ball puzzles that the column button raises and lowers: raised (active) it
// stops the ball, lowered it lets the ball and the hero pass. Every press of a column button
// toggles every column of the room.
//
// Expects of its object: an Animator on it or a child whose flag "activated" raises the column
// ("Up" is the pose of a raised column, taken at once when the column starts raised).

#include "engine/core/Component.h"

namespace hw {

class Animator;

class PuzzleActivatableColumnController : public Component {
public:
    static constexpr const char* ActivatedFlag = "activated";
    static constexpr const char* RaisedState = "Up";

    // Tuning of the template: the state the column starts in.
    void SetInitiallyActive(bool active) { _isActive = active; }

    void Activate();
    bool IsActive() const { return _isActive; }

protected:
    void Start() override;

private:
    Animator* ColumnAnimator() const;

    bool _isActive = false;
};

}  // namespace hw
