// `Coin`: one coin of a customer's payment. The spawn manager places it and sets it up; it arcs
// down onto the counter, lands, and waits there until the counter sweep collects it (it then
// flies to the takings display and pays its worth into the day's takings) or the coin thief
// takes it (it goes without paying). Coins are not pooled: each is destroyed once it is gone.
//
// Template data: `gold` and `Ying`, a `sprite` showing the picture that matches `is_ying` (gold
// while it is false), an animator `an` with the bools "flip_Y" and "flip_X", a collider `colider`
// on this same object (the sweep and the thief find the coin through it) on the layer "coin", an
// `Audio_player` holding "pay" and "coin", `speed` and `botton_value`.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/input/collectable.h"
#include "game/spawn/spawn_manager.h"

namespace engine {
class Animator;
class Collider2D;
class Fields;
class SpriteRenderer;
}  // namespace engine

class Audio_player;

class Coin final : public engine::Component, public PayoutCoin, public Collectable {
    ENGINE_COMPONENT(Coin, engine::Component)

    /// Pictures of a gold coin (worth 2) and a silver one (worth 1).
    engine::Sprite gold;
    engine::Sprite Ying;
    engine::Ref<engine::SpriteRenderer> sprite;
    /// Silver; the template's `sprite` shows the matching picture.
    bool is_ying = false;
    engine::Ref<engine::Animator> an;
    /// Landed and not yet taken: the sweep may collect it.
    bool can_Get = false;
    /// Set up, and in flight or landed.
    bool is_inite = false;
    /// Progress along the drop arc: 0 at the start, 1 on landing.
    float beiser = 0;
    /// Arc progress per second of scaled time; set by the scene.
    float speed = 0;
    /// The drop arc's start, landing point and control point, world units.
    engine::Vec3 Start_point;
    engine::Vec3 End_point;
    engine::Vec3 Top_point;
    /// How far below its start an ordinary coin lands, world units; set by the scene.
    float botton_value = 0;
    /// Largest sideways spread of an ordinary coin's landing, world units.
    float X_offset = 0.7f;
    /// Where a thief's loot falls: beside the spot the thief comes in by; set by the scene.
    engine::Vec3 thief_drop;
    /// On the layer "coin"; enabled only while the coin can be collected.
    engine::Ref<engine::Collider2D> colider;
    engine::Ref<Audio_player> audio_play;

    /// Starts the drop arc from where the coin stands: onto the counter below it, or, for the
    /// thief's loot, next to `thief_drop`.
    void inite_Coin(bool _is_ying, bool is_Thief) override;
    /// Collects a landed coin: it flies to the takings display (1 s) and pays on arrival. A coin
    /// still dropping, or already on its way, ignores the call.
    void Get_To_UI() override;
    /// A coin on its way to the takings display pays at once; one dropping or lying on the
    /// counter stays where it is (nobody took it).
    void pay_now() override;
    /// Removes the coin without paying (the thief's grab), and ends a collection.
    void Return_Coin();
    /// Coins it adds to the takings: 1 for silver, 2 for gold.
    int worth() const { return is_ying ? silver_worth : gold_worth; }

    /// The drop arc.
    void update() override;
    void fields(engine::Fields& f) override;

private:
    /// The point of the drop arc at progress `t` (not clamped).
    engine::Vec3 arc_point(float t) const;
    void land();
    void set_flip(std::string_view name, bool value);

    /// Pays its worth to the day's takings and is gone.
    void pay();

    bool landed_ = false;
    /// Swept up and flying to the takings display.
    bool collected_ = false;
};
