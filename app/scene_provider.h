#pragma once
// Which scene a requested root type is loaded from: the default table (desktop players), the
// debug table (a developer's sample game scene) and the mobile table (the phone variants, each
// named with "Mobile" before its final "Root").

#include "foundation/platform_info.h"
#include "ui/framework/scene_director.h"

namespace kt {

class KessaTarnSceneProvider {
public:
    static SceneProvider DefaultProvider();
    static SceneProvider DebugProvider();
    static SceneProvider MobileProvider();
    // Throws std::out_of_range "Platform is unsupported" for a platform the game does not ship
    // on (the Linux editor among them).
    static SceneProvider GetProviderForPlatform(RuntimePlatform platform, bool useDebugProvider,
                                                bool forceMobileScenes);
    // "KTTitleSceneRoot" gives "KTTitleSceneMobileRoot".
    static QString MobileName(const QString& rootType);
};

}  // namespace kt
