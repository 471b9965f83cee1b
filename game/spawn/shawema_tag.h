// `Shawema_tag`: on the shawarma icon of a customer's order bubble, the marker of the one filling
// the customer refuses.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/enums.h"

namespace engine {
class Fields;
}

class Shawema_tag final : public engine::Component {
    ENGINE_COMPONENT(Shawema_tag, engine::Component)

    /// One refusal marker per filling, indexed by its `creat_Item` value; template data.
    std::vector<engine::Ref<engine::GameObject>> tag_list;
    /// Holds the markers; template data.
    engine::Ref<engine::GameObject> tag_root;

    /// Shows only the marker of `item`; `Null` hides the whole tag.
    void set_tag(creat_Item item);

    void fields(engine::Fields& f) override;
};
