// The objects every scene holds: the progress accessor (kept across loads once made), the advert
// bridge, the audio manager with its two sources, and the camera that letterboxes to 16:9.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

class Audio_Manager;
struct audio_Item;
struct audio_list_item;

namespace content {

enum class SceneKind { Menu, Kitchen, Store };

/// The accessor and the advert bridge (see each component for why it lives where it does).
void build_services(engine::World& world);

/// The save notice and its two panels, above everything else the scene shows; built last.
void build_save_notice(engine::World& world);

/// The audio manager of a scene, with its music and effects sources and the shared clips.
Audio_Manager& build_audio(engine::World& world, SceneKind kind);

/// The camera: orthographic, half-height 5, fitted to 16:9 on any screen.
engine::Camera& build_camera(engine::World& world);

/// Named single clips for an object's sound player: each name plays the clip of the same name.
std::vector<audio_Item> clips(std::initializer_list<const char*> names);
/// Named groups of clips: "eat" plays one of "eat_1" .. "eat_<count>".
audio_list_item clip_group(const char* name, int count);

}  // namespace content
