#include "game/ui_anim/ui_animation_other.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"

namespace {

// A curve flight sends its copies off one after another, this far apart.
constexpr float kSecondsBetweenCopies = 0.1f;
// The random bend of a curve flight, in canvas units (reference pixels): up to this far to
// either side of the start, and this far inside the start and end heights.
constexpr float kBendSideways = 100;
constexpr float kBendInset = 50;

}  // namespace

engine::TweenHandle UI_Animation_Other::with_own_timing(engine::TweenHandle tween) const {
    tween.ease(engine::Ease::InOutQuad).ignore_time_scale(ignore_time_scale);
    return tween;
}

engine::detail::SuspendOn UI_Animation_Other::wait(float seconds) const {
    return ignore_time_scale ? engine::wait_realtime(seconds) : engine::wait_seconds(seconds);
}

void UI_Animation_Other::Move_Around_Start() {
    engine::GameObject& self = game_object();
    if (!isFristRecordInformation) {
        originalPosition = self.local_position();
        originalScale = self.local_scale();
        isFristRecordInformation = true;
    }
    const float side = isMove_Around_Left ? -distance : distance;
    with_own_timing(world().tweens().local_move(self, originalPosition + engine::Vec3{side, 0, 0}, duration));
}

void UI_Animation_Other::Move_Aroun_Reset() {
    with_own_timing(world().tweens().local_move(game_object(), originalPosition, duration));
}

void UI_Animation_Other::Move_TargetPosition_ToTarget() {
    engine::TweenHandle flight = with_own_timing(world().tweens().local_move(game_object(), position_MoveToTarget, duration));
    start_routine(return_after_flight(flight));
}

engine::Routine UI_Animation_Other::return_after_flight(engine::TweenHandle flight) {
    co_await wait(duration);
    // The wait and the flight end in the same frame; stop the flight so that its last step
    // cannot land after the snap back.
    flight.kill();
    game_object().set_local_position(originalPosition);
    if (object_MoveToTarget) object_MoveToTarget->set_active(false);
}

void UI_Animation_Other::Move_TargetPosition_ToCurrent() {
    engine::GameObject& self = game_object();
    self.set_local_position(position_MoveToTarget);
    with_own_timing(world().tweens().local_move(self, originalPosition, duration));
}

void UI_Animation_Other::Scale_Up() {
    with_own_timing(world().tweens().scale(game_object(), originalScale * value_ScaleMultiplier, duration));
}

void UI_Animation_Other::Scale_Reset() { with_own_timing(world().tweens().scale(game_object(), originalScale, duration)); }

void UI_Animation_Other::Scale_ToTarget() { with_own_timing(world().tweens().scale(game_object(), value_TargetScale, duration)); }

void UI_Animation_Other::Shake() {
    // A shake eases its own swings (out quad), so it takes no ease here.
    engine::TweenHandle shake = world().tweens().shake_position(game_object(), duration, value_Strength, value_Vibrato,
                                                                value_Randomness, true, engine::ShakeMode::Full);
    shake.ignore_time_scale(ignore_time_scale);
    if (!shake) {
        game_object().set_local_position(originalPosition);
        return;
    }
    // The shake belongs to this object, which may outlive this component.
    shake.on_complete([self = engine::Ref(*this)] {
        if (self) self->game_object().set_local_position(self->originalPosition);
    });
}

void UI_Animation_Other::Move_Curve() {
    if (!object_Curve || !startPoint_Curve || !endPoint_Curve) return;
    std::vector<engine::Ref<engine::GameObject>> copies;
    {
        // Placed before they wake, so that their components first see them at the start.
        engine::World::ConstructionScope scope(world());
        const engine::Vec3 start = startPoint_Curve->position();
        for (int i = 0; i < objectNumber_Curve; ++i) {
            engine::GameObject& copy = world().instantiate(*object_Curve, &game_object());
            copy.set_position(start);
            copy.set_euler_angles({});
            copies.emplace_back(copy);
        }
    }
    start_routine(fly_one_by_one(std::move(copies)));
}

engine::Routine UI_Animation_Other::fly_one_by_one(std::vector<engine::Ref<engine::GameObject>> copies) {
    for (engine::Ref<engine::GameObject>& copy : copies) {
        if (copy && startPoint_Curve && endPoint_Curve) {
            with_own_timing(world().tweens().path(*copy, curve_points(), duration, engine::PathType::CatmullRom))
                .on_complete([&world = world(), copy] {
                    if (copy) world.destroy(*copy);
                });
        } else if (copy) {
            // The route went away mid-flight: a copy left waiting at the start would never leave.
            world().destroy(*copy);
        }
        co_await wait(kSecondsBetweenCopies);
    }
}

std::vector<engine::Vec3> UI_Animation_Other::curve_points() {
    const engine::Vec3 start = startPoint_Curve->position();
    const engine::Vec3 end = endPoint_Curve->position();
    if (isMove_Curve_PrescribedRoute) {
        std::vector<engine::Vec3> points{start};
        for (const auto& waypoint : middelPosit_Curve)
            if (waypoint) points.push_back(waypoint->position());
        points.push_back(end);
        return points;
    }
    // The bend is drawn in the canvas's units, so that its size means the same on every screen.
    const engine::ui::Canvas* canvas = game_object().get_component_in_parent<engine::ui::Canvas>();
    const engine::GameObject* space = canvas ? &canvas->game_object() : nullptr;
    const engine::Vec3 local_start = space ? space->inverse_transform_point(start) : start;
    const engine::Vec3 local_end = space ? space->inverse_transform_point(end) : end;
    engine::Random& random = world().random();
    const float x = random.range(local_start.x - kBendSideways, local_start.x + kBendSideways);
    const float y = random.range(local_start.y + kBendInset, local_end.y - kBendInset);
    engine::Vec3 bend = space ? space->transform_point({x, y, 0}) : engine::Vec3{x, y, 0};
    bend.z = 0;
    return {start, bend, end};
}

void UI_Animation_Other::fields(engine::Fields& f) {
    f("duration", duration)("distance", distance)("originalPosition", originalPosition)("originalScale", originalScale);
    f("isMove_Around_Left", isMove_Around_Left)("isFristRecordInformation", isFristRecordInformation);
    f("isMove_MoveToTarget", isMove_MoveToTarget)("position_MoveToTarget", position_MoveToTarget);
    f("object_MoveToTarget", object_MoveToTarget)("isMove_Curve", isMove_Curve);
    f("isMove_Curve_PrescribedRoute", isMove_Curve_PrescribedRoute)("startPoint_Curve", startPoint_Curve);
    f("middelPosit_Curve", middelPosit_Curve)("endPoint_Curve", endPoint_Curve)("objectNumber_Curve", objectNumber_Curve);
    f("object_Curve", object_Curve)("value_ScaleMultiplier", value_ScaleMultiplier)("value_TargetScale", value_TargetScale);
    f("value_Strength", value_Strength)("value_Vibrato", value_Vibrato)("value_Randomness", value_Randomness)("ignore_time_scale",
                                                                                                              ignore_time_scale);
}
