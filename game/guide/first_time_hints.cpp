/*
 * Shows a one-line bubble and a pointing hand the first time something new turns up in the
 * kitchen, and records each explained kind in the preferences so it is not explained again. Each
 * frame `update()` first checks whether anything else has the player's attention, then drops or
 * keeps the current hint, and picks another if none is left. `target()` is worked out afresh every
 * time, and an empty result means there is nothing to explain. `begin()` stores the object it
 * found, and a later mismatch with that object ends the hint. `finish()` decides whether the hint
 * counts as told, while `hide()` only takes it off the screen.
 */
#include "game/guide/first_time_hints.h"

#include <algorithm>
#include <cmath>

#include "engine/io/preferences.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/core/handles.h"
#include "game/customers/troublemakers.h"
#include "game/customers/zombie_king.h"
#include "game/customers/zombie_manager.h"
#include "game/day/game_manager.h"
#include "game/guide/first_day_guide.h"
#include "game/kitchen/damage_prompt.h"
#include "game/kitchen/equipment_base.h"
#include "game/kitchen/equipment_manager.h"
#include "game/kitchen/equipt_bromm.h"
#include "game/kitchen/shawema.h"
#include "game/kitchen/shawema_manager.h"
#include "game/progress/save_notice.h"
#include "game/stations/equip_water_match.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// A null object counts as not shown, and so does an active one under an inactive parent.
bool shown(const GameObject* o) { return o && o->active_in_hierarchy(); }

/// A box round `centre` with half extents `half`, as the overlap tests take it.
struct Box {
    Vec2 centre;
    Vec2 half;
};

// Boxes that only touch do not overlap: centres 2 apart with half widths of 1 each give 2 < 2,
// which is false.
bool overlap(const Box& a, const Box& b) {
    return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x && std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
}

}  // namespace

// ---- the hints and what they point at ----

std::string First_Time_Hints::preference(Hint_Kind kind) { return "first_time_hint_" + std::string(enum_name(kind)); }

// This is a range test on the enum, so it depends on the declaration order. `next_hint()` also
// relies on these kinds coming straight after `none`, because an urgent look stops at the first
// kind outside the range.
bool First_Time_Hints::cannot_wait(Hint_Kind kind) { return kind >= Hint_Kind::thief && kind <= Hint_Kind::frozen; }

bool First_Time_Hints::was_seen(Hint_Kind kind) const { return std::find(seen.begin(), seen.end(), kind) != seen.end(); }

// Aims at the collider's centre, which may lie away from the object's own position. An object
// without a collider gets a box one unit wide and high round its position.
First_Time_Hints::Target First_Time_Hints::pressed(GameObject& o) {
    Target t{.object = &o, .point = o.position(), .half_size = {0.5f, 0.5f}};
    const auto* area = o.get_component<engine::Collider2D>();
    if (!area) return t;
    const engine::WorldShape shape = area->world_shape();
    t.point = {shape.centre.x, shape.centre.y, 0};
    if (shape.kind == engine::WorldShape::Kind::Circle) {
        t.half_size = {shape.radius, shape.radius};
    } else {
        // The upright box round a turned one.
        const Vec2 x = shape.axis, y{-shape.axis.y, shape.axis.x};
        // Each half extent adds up what both turned axes reach in that direction. With axis (0.6,
        // 0.8) and half size (2, 1), the box gets 0.6*2 + 0.8*1 = 2.0 across and 0.8*2 + 0.6*1 =
        // 2.2 up.
        t.half_size = {std::fabs(x.x) * shape.half_size.x + std::fabs(y.x) * shape.half_size.y,
                       std::fabs(x.y) * shape.half_size.x + std::fabs(y.y) * shape.half_size.y};
    }
    return t;
}

// Finds the troublemaker a hint is about: the one already followed while its hint is up, otherwise
// the first in the world that passes `running`.
template <class T>
T* First_Time_Hints::troublemaker(Hint_Kind kind, bool (*running)(const T&)) const {
    // The one being explained is followed through its own handle: searching the kitchen for
    // every object of a type is for finding new ones, not for every frame.
    if (showing == kind && followed_) {
        T* followed = dynamic_cast<T*>(followed_.get());
        // Once the followed one is finished the answer is null, even if another of its type is
        // active. `update()` then ends this hint instead of sliding the hand across to a different
        // one.
        return followed && shown(&followed->game_object()) && running(*followed) ? followed : nullptr;
    }
    for (T* one : world().find_objects_of_type<T>())
        if (running(*one)) return one;
    return nullptr;
}

// Has no side effects on the hint's state, so `next_hint()` can try kinds that are not showing.
// The object returned is also the hint's identity: if it changes between frames, `update()` treats
// the thing as gone.
First_Time_Hints::Target First_Time_Hints::target(Hint_Kind kind) const {
    auto following = [](Target t, engine::Component& c) {
        t.troublemaker = &c;
        return t;
    };
    switch (kind) {
    case Hint_Kind::thief: {
        // The spawner knows whether one is out (one at a time); most days none ever is.
        const Zombie_Manager* spawner = Zombie_Manager::Instance.get();
        // Saves a search of the world on every look. Without a spawner the search still runs.
        if (spawner && !spawner->is_thiefing) return {};
        Zombie_Thief* thief = troublemaker<Zombie_Thief>(kind, [](const Zombie_Thief& z) { return z.is_inite && !z.is_dead; });
        return thief ? following(pressed(thief->game_object()), *thief) : Target{};
    }
    case Hint_Kind::basketball: {
        // The hand points at the ball object, but the component is what gets followed, since that
        // is where `is_hit` can be read.
        Basketball* ball =
            troublemaker<Basketball>(kind, [](const Basketball& b) { return !b.is_hit && shown(b.an_ball.get()); });
        return ball ? following(pressed(*ball->an_ball), *ball) : Target{};
    }
    case Hint_Kind::jumper: {
        Zombie_Jump* jumper = troublemaker<Zombie_Jump>(
            kind, [](const Zombie_Jump& j) { return !j.isdead && !j.istake && shown(j.take_parent.get()); });
        return jumper ? following(pressed(*jumper->take_parent), *jumper) : Target{};
    }
    case Hint_Kind::burning: return damaged_piece(true);
    case Hint_Kind::frozen: return damaged_piece(false);
    case Hint_Kind::boss: return boss_body(false);
    case Hint_Kind::boss_order: return boss_body(true);
    case Hint_Kind::grill: return station(grill.get());
    case Hint_Kind::chili_shaker: {
        // The shaker is dragged onto the wrap: with one open, the hand shows the drag.
        Target t = station(chili_shaker.get());
        const Shawema_Manager* line_up = Shawema_Manager::Instance.get();
        const shawema* wrap = line_up ? line_up->On_Creat_Shawema.get() : nullptr;
        // Without an open, visible wrap the hint still shows, as a plain tap on the shaker.
        if (t.object && wrap && wrap->IS_inite && shown(&wrap->game_object())) {
            t.drag = true;
            t.drag_to = wrap->game_object().position();
        }
        return t;
    }
    case Hint_Kind::garlic: return station(garlic.get());
    case Hint_Kind::sunshroom_grill: return station(sunshroom_grill.get());
    case Hint_Kind::drink_machine: {
        // A machine poured by hand starts from its cup stack: the hand shows that first press.
        Equip_Water_match* machine = drink_machine.get();
        Target t = station(machine);
        // A non-null `t.object` proves `machine` is not null, as `station()` returns nothing for a
        // null piece. The stack becomes the hint's object here, so if it disappears while the line
        // is up, the target changes and the hint ends.
        if (t.object && !machine->is_auto && shown(machine->cup_stack.get())) t = pressed(*machine->cup_stack);
        return t;
    }
    case Hint_Kind::none: return {};
    }
    return {};
}

// Because damage empties the target, a station struck while its own line is up loses that line,
// and the burning or frozen hint can follow.
First_Time_Hints::Target First_Time_Hints::station(Equipment_Base* piece) const {
    // A piece the boss has struck is the damage's to explain first.
    if (!piece || !piece->isActive || piece->is_fire || piece->is_Frezon || !shown(&piece->game_object())) return {};
    return pressed(piece->game_object());
}

// Picks one damaged piece out of the kitchen's list, burning or frozen as asked.
First_Time_Hints::Target First_Time_Hints::damaged_piece(bool burning) const {
    const Equipment_Manager* kitchen = Equipment_Manager::Instance.get();
    if (!kitchen) return {};
    auto damaged = [&](const Equipment_Base* piece) {
        return piece && piece->isActive && shown(&piece->game_object()) && (burning ? piece->is_fire : piece->is_Frezon);
    };
    const bool pointing = showing == (burning ? Hint_Kind::burning : Hint_Kind::frozen);
    Equipment_Base* found = nullptr;
    for (const auto& handle : kitchen->Has_equipment) {
        Equipment_Base* piece = handle.get();
        if (!damaged(piece)) continue;
        // The first damaged piece is taken, but the one already pointed at replaces it. If A and B
        // both burn and the hand is on B, A is found first and then gives way to B; otherwise a
        // fire starting on A would cut B's line short.
        if (!found || (pointing && &piece->game_object() == pointed_.get())) found = piece;
    }
    if (!found) return {};
    Target t = pressed(found->game_object());
    // A piece with a prompt shows its hand whenever it is damaged, this frame or the next.
    const Damage_Prompt* prompt = found->game_object().get_component_in_children<Damage_Prompt>();
    // Makes `show()` keep this component's hand hidden, so that two hands do not point at the same
    // piece.
    t.own_hand = prompt && prompt->look && prompt->piece.get() == found;
    return t;
}

// The boss is aimed at by a fixed offset from the body part and a fixed box size, not by a
// collider as in `pressed()`.
First_Time_Hints::Target First_Time_Hints::boss_body(bool head) const {
    const zombie_king* b = boss.get();
    if (!b || !b->is_inite || !shown(&b->game_object())) return {};
    if (!head) {
        GameObject* foot = b->foot_part.get();
        if (!b->is_foot_state || !shown(foot)) return {};
        return {.object = foot, .point = foot->position() + boss_foot_aim, .half_size = boss_half_size};
    }
    GameObject* body = b->head_part.get();
    const king_head_anim_trigger* order = b->head_control.get();
    // The head's line waits for its order to show: that is what the player hands things to.
    if (!b->is_head_state || !shown(body) || !order || !shown(order->food_cavans.get())) return {};
    return {.object = body, .point = body->position() + boss_head_aim, .half_size = boss_half_size};
}

// Chooses between a line's two wordings by whether the work is done automatically now. `begin()`
// asks once per hint, so the wording does not switch while the bubble is up.
const engine::TextId& First_Time_Hints::text(Hint_Kind kind) const {
    const Hint_Line& l = lines[static_cast<std::size_t>(kind)];
    // A kind with no automatic wording uses its ordinary line whatever the equipment does.
    if (l.automatic.empty()) return l.line;
    const Equipt_Bromm* cook = helper.get();
    const bool helper_stocks = cook && cook->auto_fill_Food;
    const Equip_Water_match* machine = drink_machine.get();
    switch (kind) {
    case Hint_Kind::garlic:
    case Hint_Kind::sunshroom_grill: return helper_stocks ? l.automatic : l.line;
    case Hint_Kind::drink_machine: return machine && machine->is_auto ? l.automatic : l.line;
    default: return l.line;
    }
}

// ---- when ----

void First_Time_Hints::start() {
    // Rebuilt from the preferences, with `none` (0) skipped, so `seen` holds each told kind once.
    seen.clear();
    for (int k = 1; k < hint_kind_count; ++k)
        if (world().prefs().get_int(preference(static_cast<Hint_Kind>(k)), 0) != 0) seen.push_back(static_cast<Hint_Kind>(k));
    hide();
}

// True during the walk and while the coach has advice up, so the two never share the screen with a
// hint. With no guide set, nothing is held back.
bool First_Time_Hints::guide_is_talking() const {
    const First_Day_Guide* g = guide.get();
    return g && g->is_speaking;
}

// Whatever is listed here hides the hint without ending it; see `update()`.
bool First_Time_Hints::held_back() const {
    if (const Game_Manager* day = Game_Manager::Instance.get()) {
        if (day->is_over || day->is_end) return true;
        for (const auto* up : {&day->pause_panel, &day->quit_panel, &day->end_panel, &day->wine_panel})
            if (is_active(*up)) return true;
    }
    if (const Save_Notice* notice = Save_Notice::Instance.get();
        notice && (is_active(notice->notice_panel) || is_active(notice->quit_panel)))
        return true;
    return world().time().time_scale() == 0 || guide_is_talking();
}

// The enum order is the priority: the lowest unseen kind that has a target wins. Trying a kind may
// search the world, which is why `update()` calls this only at intervals or when a hint has just
// ended.
Hint_Kind First_Time_Hints::next_hint(bool urgent) const {
    for (int k = 1; k < hint_kind_count; ++k) {
        const auto kind = static_cast<Hint_Kind>(k);
        if (urgent && !cannot_wait(kind)) break;
        if (!was_seen(kind) && target(kind).object) return kind;
    }
    return Hint_Kind::none;
}

void First_Time_Hints::update() {
    if (held_back()) {
        // `showing`, `pointed_` and `shown_for_` are kept, so after a pause the same line returns
        // and its reading time carries on from where it stopped.
        hide();
        return;
    }
    const float dt = world().time().delta_time();
    // Counts only time that was not held back, so a long guide walk or pause does not use up
    // `start_delay`.
    day_clock_ += dt;
    if (day_clock_ < start_delay) return;
    // Every kind except `none` has been told. Nothing can be left on screen, since a kind enters
    // `seen` during play only through `finish()`, which hides.
    if (seen.size() == static_cast<std::size_t>(hint_kind_count - 1)) return;
    look_clock_ += dt;
    const bool looking = look_clock_ >= look_every;
    if (looking) look_clock_ = 0;

    const bool was_showing = showing != Hint_Kind::none;
    if (was_showing) {
        const GameObject* thing = target(showing).object;
        // Comparing with `pointed_` also catches the case where the target is now another object
        // of the same kind.
        if (!thing || thing != pointed_.get()) {
            // Gone or handled: a troublemaker or a damaged piece was told if the player had it
            // in sight at all (a quick player deals with it before reading); a station's or the
            // boss's line, taken away by something else (the boss's frost), if it had been read.
            finish(cannot_wait(showing) ? shown_for_ > 0 : shown_for_ >= read_after);
        } else if (!cannot_wait(showing)) {
            // Only kinds that can wait reach this timer; an urgent line stays up until its thing
            // is gone. An urgent newcomer may cut a waiting line short, and if that line was up
            // for less than `read_after` it stays unseen and comes back later.
            if (shown_for_ >= read_seconds)
                finish(true);
            else if (looking && next_hint(true) != Hint_Kind::none)
                finish(shown_for_ >= read_after);
        }
    }
    if (showing == Hint_Kind::none) {
        // One that has just let go hands over at once to the next one waiting.
        const Hint_Kind next = looking || was_showing ? next_hint(false) : Hint_Kind::none;
        // Also reached between looks, when `next_hint()` was not asked at all.
        if (next == Hint_Kind::none) {
            hide();
            return;
        }
        begin(next);
    }
    // The target is computed again so that the hand and bubble follow a moving thing at its
    // present position.
    show(target(showing));
    shown_for_ += dt;
}

// Expects a kind that has a target at this moment, as `next_hint()` returns. The target is taken
// before `showing` is set, so `troublemaker()` does a fresh search instead of checking a handle
// from an earlier hint.
void First_Time_Hints::begin(Hint_Kind kind) {
    const Target t = target(kind);
    showing = kind;
    pointed_ = engine::Ref<GameObject>(t.object);
    followed_ = engine::Ref<engine::Component>(t.troublemaker);
    spot = 0;
    shown_for_ = 0;
    hand_clock_ = 0;
    // The id is kept beside the resolved words so that `on_language_changed()` can look them up
    // again.
    told_ = text(kind);
    line = world().texts().text(told_);
    world().log().debug("first-time hint: " + std::string(enum_name(kind)));
}

// Ends the current hint. With `read` false the kind stays unseen and may be chosen again.
void First_Time_Hints::finish(bool read) {
    // Must come before `showing` is cleared, or there would be no kind left to record.
    if (read) remember(showing);
    showing = Hint_Kind::none;
    line.clear();
    pointing_at.clear();
    gesture = Guide_Gesture::none;
    pointed_ = {};
    followed_ = {};
    hide();
}

// Refusing duplicates matters beyond tidiness: `update()` compares the size of `seen` with the
// number of kinds to know when it is done.
void First_Time_Hints::remember(Hint_Kind kind) {
    if (kind == Hint_Kind::none || was_seen(kind)) return;
    seen.push_back(kind);
    // A preference that cannot be written still holds for this run.
    world().prefs().set_int(preference(kind), 1);
}

// ---- what it shows ----

void First_Time_Hints::on_language_changed() {
    if (showing != Hint_Kind::none) line = world().texts().text(told_);
}

// Leaves `showing` and the stored handles alone, so it serves both a temporary hold and the end of
// a hint.
void First_Time_Hints::hide() {
    visible = false;
    gesture = Guide_Gesture::none;
    set_active(hand, false);
    set_active(bubble, false);
}

void First_Time_Hints::show(const Target& t) {
    visible = true;
    pointing_at = t.object ? t.object->name() : std::string();
    gesture = t.object ? (t.drag ? Guide_Gesture::drag : Guide_Gesture::tap) : Guide_Gesture::none;
    hand_from = t.point;
    hand_to = t.drag ? t.drag_to : t.point;
    // The hand should be active exactly when `own_hand` is false, so the two being equal means the
    // hand is in the wrong state and has to be flipped.
    if (GameObject* h = hand.get(); h && h->active_self() == t.own_hand) h->set_active(!t.own_hand);
    if (GameObject* h = hand.get(); h && !t.own_hand) {
        // The clock runs only while this hand is drawn, so its motion does not advance behind a
        // piece's own hand.
        hand_clock_ += world().time().delta_time();
        Guide_Pointing moving;
        moving.gesture = t.drag ? Guide_Gesture::drag : Guide_Gesture::tap;
        moving.from = hand_from;
        moving.to = hand_to;
        motion.place(*h, moving, hand_clock_);
    }
    if (engine::ui::Text* l = line_text.get()) l->show(told_);
    // Comes after the text is set, because the panel is sized from the words, and before the
    // bubble is activated, so that it appears already in its place.
    place_bubble(t);
    if (GameObject* b = bubble.get(); b && !b->active_self()) b->set_active(true);
}

// Sizes the panel to the words, then picks a place from `spots` that leaves the thing and the hand
// uncovered.
void First_Time_Hints::place_bubble(const Target& t) {
    GameObject* root = bubble.get();
    if (!root || spots.empty()) return;

    // The panel fits the line; where the line is wider than a place allows, the whole bubble
    // shrinks to fit it there.
    const engine::ui::Text* l = line_text.get();
    const Vec2 words = l ? l->rendered_size() : Vec2{};
    const Vec2 wanted{words.x + 2 * panel_margin.x, words.y + 2 * panel_margin.y};
    auto shrink_at = [&](std::size_t i) {
        // A place without an entry in `spot_widths` never shrinks the bubble. With a wanted width
        // of 6 and a limit of 4.5 the scale is 0.75; with a wanted width of 3 it stays 1.
        const float widest = i < spot_widths.size() ? spot_widths[i] : wanted.x;
        return wanted.x > widest && wanted.x > 0 ? widest / wanted.x : 1.0f;
    };

    // The thing and the hand, from the fingertip to its wrist, must stay in sight.
    const bool from_above = motion.from_above(t.point);
    Box thing{{t.point.x, t.point.y}, t.half_size};
    if (t.drag) {
        // The whole way the hand drags.
        const Vec2 low{std::min(t.point.x, t.drag_to.x) - t.half_size.x, std::min(t.point.y, t.drag_to.y) - t.half_size.y};
        const Vec2 high{std::max(t.point.x, t.drag_to.x) + t.half_size.x, std::max(t.point.y, t.drag_to.y) + t.half_size.y};
        // Turns the corners back into centre and half size: low (1, 0) and high (5, 2) give centre
        // (3, 1) and half (2, 1).
        thing = {(low + high) * 0.5f, (high - low) * 0.5f};
    }
    // The box starts at the fingertip and runs one `hand_reach.y` up or down. For a tip at y = 1
    // and a reach of 2 from above, it covers y from 1 to 3; `hand_reach.x` is already a half
    // width.
    const Box pointer{{t.point.x, t.point.y + (from_above ? 0.5f : -0.5f) * hand_reach.y}, {hand_reach.x, 0.5f * hand_reach.y}};
    const GameObject* canvas = root->parent();
    // `spots` are positions under the bubble's parent, while the thing and the hand are in world
    // units, so the places are converted before they are compared.
    const engine::Affine2 to_world = canvas ? canvas->local_to_world() : engine::Affine2{};
    auto covers = [&](std::size_t i) {
        // Tested at the size the bubble would have there, since each place can shrink it
        // differently.
        const Vec2 half = wanted * (0.5f * shrink_at(i));
        const Vec2 low = to_world.apply(spots[i] - half), high = to_world.apply(spots[i] + half);
        const Box place{(low + high) * 0.5f, {std::fabs(high.x - low.x) * 0.5f, std::fabs(high.y - low.y) * 0.5f}};
        return overlap(place, thing) || overlap(place, pointer);
    };
    // It stays where it is until the thing comes under it: a bubble that hopped about as the
    // thing moved would be hard to read.
    std::size_t at = static_cast<std::size_t>(std::clamp(spot, 0, static_cast<int>(spots.size()) - 1));
    if (covers(at)) {
        // The order of `spots` is the order of preference. If every place covers something, `at`
        // is unchanged and the bubble stays where it was.
        for (std::size_t i = 0; i < spots.size(); ++i)
            if (!covers(i)) {
                at = i;
                break;
            }
    }
    spot = static_cast<int>(at);
    root->set_local_position({spots[at].x, spots[at].y, 0});
    root->set_local_scale(shrink_at(at));
    // The panel gets the unshrunk size because the root's scale already shrinks it together with
    // the words; using the shrunk size would apply the scale twice.
    if (engine::ui::Image* face = panel.get()) face->size = wanted;
}

void First_Time_Hints::fields(engine::Fields& f) {
    f("guide", guide)("helper", helper)("grill", grill)("chili_shaker", chili_shaker)("garlic", garlic)("sunshroom_grill",
                                                                                                        sunshroom_grill);
    f("drink_machine", drink_machine)("boss", boss)("boss_foot_aim", boss_foot_aim)("boss_head_aim", boss_head_aim);
    f("boss_half_size", boss_half_size)("hand", hand)("bubble", bubble)("panel", panel)("line_text", line_text);
    f("panel_margin", panel_margin)("spots", spots)("spot_widths", spot_widths)("start_delay", start_delay);
    f("read_seconds", read_seconds)("read_after", read_after)("look_every", look_every);
    // Lists the hand's motion settings among this component's own fields, as the first-day guide
    // does with its hand.
    motion.fields(f);
    f("hand_reach", hand_reach);
    f("showing", showing)("visible", visible)("line", line)("pointing_at", pointing_at)("spot", spot)("seen", seen);
    f("gesture", gesture)("hand_from", hand_from)("hand_to", hand_to);
}
