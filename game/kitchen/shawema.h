// `shawema`: an open wrap on the assembly spot. It shows the fillings as they land and the chili
// sauce, and keeps a short busy window after each, during which it cannot roll: a press made then
// is kept, and the wrap rolls as soon as the window ends.
//
// Wraps come from the spawn manager's own queue: it clears one (`clear_Last_infp`), flies it to
// the assembly spot and opens it there (`init_Shawema`). What the wrap holds is recorded by the
// shawarma line (`Shawema_Manager.oncreat_fills`); the wrap only shows it. The template carries
// the tag "shawema" and a collider on the layer "equip", whose press the scene binds to
// `Complte_Shaweima`. The sprites, the sauce and its flame animator are template data.
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class Fields;
class SpriteRenderer;
}  // namespace engine

class Audio_player;

class shawema final : public engine::Component {
    ENGINE_COMPONENT(shawema, engine::Component)

    /// The fillings shown on this wrap (the sauce included); every value is true.
    std::map<creat_Item, bool> Complite_Items;
    /// On the assembly spot and open for fillings.
    bool IS_inite = false;
    /// Busy: a filling or the sauce is on its way.
    bool is_add_fill = false;
    /// Parent of every filling sprite.
    engine::Ref<engine::GameObject> fill_Part;
    /// Three pea sprites.
    std::vector<engine::Ref<engine::SpriteRenderer>> wandous;
    /// Two cabbage sprites.
    std::vector<engine::Ref<engine::SpriteRenderer>> juanxcais;
    /// Two corn-tortilla sprites.
    std::vector<engine::Ref<engine::SpriteRenderer>> Yumis;
    /// The corn sprite.
    engine::Ref<engine::SpriteRenderer> yumis;
    /// The sauce on the wrap.
    engine::Ref<engine::GameObject> lajiao_shas;
    /// The busy marker, shown while busy.
    engine::Ref<engine::GameObject> tip;
    /// The sauce's flame; trigger "fire".
    engine::Ref<engine::Animator> fire_anim;
    /// Sound cues: "放置", "add", "黄油", "辣椒", "complite".
    engine::Ref<Audio_player> audio_play;
    /// The assembly spot, where a refused roll snaps the wrap back to.
    engine::Vec3 orignal_point;
    /// Seconds of busy time left.
    float wait_fill_time = 0;
    /// The player pressed while the wrap was busy: it rolls when the busy window ends.
    bool roll_when_free = false;

    /// Empties the wrap's looks for its next use; it carries the tag "shawema" again.
    void clear_Last_infp();
    /// The wrap has arrived: it opens for fillings.
    void init_Shawema();
    /// A filling has landed: shows it, once.
    void add_fill_anim(creat_Item item);
    void add_wandou_anim();
    void add_yumi();
    void add_juanxicai();
    void add_yumibing();
    /// The chili shaker pours `shas`; false when the wrap already has it. The sauce shows 0.5 s on.
    bool Add_Shashi(creat_Item shas);
    /// The player's press: rolls the wrap into a completed shawarma, or shakes it back to the
    /// assembly spot when there is no place for one. Nothing while in flight; while busy the
    /// press waits for the busy window to end.
    void Complte_Shaweima();
    /// Thrown off the line by the boss's car; back to the queue when it lands.
    void Item_fly();
    /// Closes the wrap and gives it back to the spawn manager.
    void return_pool();

    /// The busy window, and a press kept through it.
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void roll();
    engine::Routine delay_shash();
    /// Adds `item` to the wrap's fillings; false when it is shown already.
    bool show_once(creat_Item item);
};
