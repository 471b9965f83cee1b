// Sprites and materials: what a sprite renderer shows and how it is shaded.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/draw.h"

namespace engine {

class Fields;

/// One world unit is 108 pixels of the 1920×1080 reference screen (the UI's and the art's own
/// measure): an image's pixels over its density, over this, give its size in world units.
inline constexpr float kReferencePixelsPerUnit = 108;

/// A picture from the built assets, by name ("coin_gold"), or a region of one (a sheet frame).
struct Sprite {
    std::string image;
    /// Size in world units; zero means the image's size at the asset scale.
    Vec2 size;
    /// The point the object's position sits on, 0..1 from the bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    /// Region of the image, normalised, origin top-left.
    Rect region{0, 0, 1, 1};

    bool empty() const { return image.empty(); }
    bool operator==(const Sprite&) const = default;
    void fields(Fields& f);
};

/// Shared shading settings; renderers point at one. `instance_material()` on a renderer gives it
/// a copy of its own before changing per-object values such as the reveal amount.
class Material : public Object {
public:
    Material(std::string name, Shading shading) : name_(std::move(name)), shading_(shading) {}

    const std::string& name() const { return name_; }
    Shading shading() const { return shading_; }

    /// Named float properties; the reveal look reads "_RevealAmount".
    void set_float(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float get_float(std::string_view property, float fallback = 0) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    /// The picture the reveal look uncovers over the base sprite.
    Sprite overlay;

private:
    std::string name_;
    Shading shading_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
