#pragma once
// The front end's QML types (module "KessaTarn.App") and its scenes.

namespace kt {

class SceneRegistry;

void RegisterAppTypes();
// The boot screen is not a scene (the program creates it); everything else is.
void RegisterAppScenes(SceneRegistry& registry);
// The boot screen's layout.
inline constexpr const char* kBootSceneUrl = "qrc:/kt/app/BootScene.qml";

}  // namespace kt
