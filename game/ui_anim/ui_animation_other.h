// Ready-made movements for a UI widget: moving aside and back, flying to a target and in from it,
// scaling, shaking, and a flight of small copies along a curve (coins flying to the takings).
// Scenes bind the operations to widget events; nothing in the game calls them. Moves and scales
// act on this component's own object, in its local position and scale (canvas units).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Fields;
class GameObject;
}  // namespace engine

class UI_Animation_Other final : public engine::Component {
    ENGINE_COMPONENT(UI_Animation_Other, engine::Component)

    /// Seconds, for every animation of this component.
    float duration = 0;
    /// Canvas units of sideways travel for Move_Around_Start.
    float distance = 0;
    /// The widget's local position and scale at rest: scene data until Move_Around_Start first
    /// records them.
    engine::Vec3 originalPosition;
    engine::Vec3 originalScale;
    /// Move_Around_Start goes left (else right).
    bool isMove_Around_Left = false;
    bool isFristRecordInformation = false;
    /// Inspector setting; no operation reads it.
    bool isMove_MoveToTarget = false;
    /// Local position the move-to-target animations fly to and in from.
    engine::Vec3 position_MoveToTarget;
    /// Hidden once Move_TargetPosition_ToTarget has arrived.
    engine::Ref<engine::GameObject> object_MoveToTarget;
    /// Inspector setting; no operation reads it.
    bool isMove_Curve = false;
    /// The curve flight goes through middelPosit_Curve (else through a random bend).
    bool isMove_Curve_PrescribedRoute = false;
    engine::Ref<engine::GameObject> startPoint_Curve;
    std::vector<engine::Ref<engine::GameObject>> middelPosit_Curve;
    engine::Ref<engine::GameObject> endPoint_Curve;
    /// How many copies fly; set by the scene.
    int objectNumber_Curve = 0;
    /// Template of the flying copies.
    engine::Ref<engine::GameObject> object_Curve;
    /// The size `Scale_Up` goes to, times the original; set by the scene.
    float value_ScaleMultiplier = 1;
    engine::Vec3 value_TargetScale;
    /// Shake strength in canvas units.
    float value_Strength = 10;
    /// Shake swings a second.
    int value_Vibrato = 10;
    /// Degrees each shake swing may turn away from straight back.
    float value_Randomness = 90;
    /// Runs on real time, for a widget that moves while the game stands still (a button of the
    /// pause panel, a result panel); else on the game's time.
    bool ignore_time_scale = false;

    void Move_Around_Start();
    void Move_Aroun_Reset();
    void Move_TargetPosition_ToTarget();
    void Move_TargetPosition_ToCurrent();
    void Scale_Up();
    void Scale_Reset();
    void Scale_ToTarget();
    void Shake();
    /// Copies of object_Curve, children of this widget, fly from the start to the end one after
    /// another, 0.1 s apart, each destroyed on arrival.
    void Move_Curve();

    void fields(engine::Fields& f) override;

private:
    engine::Routine return_after_flight(engine::TweenHandle flight);
    engine::Routine fly_one_by_one(std::vector<engine::Ref<engine::GameObject>> copies);
    /// World positions of one copy's flight.
    std::vector<engine::Vec3> curve_points();
    /// `tween` with the kit's ease, on this component's clock.
    engine::TweenHandle with_own_timing(engine::TweenHandle tween) const;
    /// Waits `seconds` on this component's clock.
    engine::detail::SuspendOn wait(float seconds) const;
};
