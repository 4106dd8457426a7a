#pragma once
// The framework's QML types (module "KessaTarn.Framework") and its own scenes.

namespace kt {

class SceneRegistry;

// Registers the framework's QML types (once per process; the QML type system is global).
void RegisterFrameworkTypes();
// Adds the framework's scenes (the curtains, "KTCurtains") to `registry`.
void RegisterFrameworkScenes(SceneRegistry& registry);

}  // namespace kt
