#pragma once
// A hand-stepped host with the director, the focus stack, the virtual cursor and the curtains,
// as the game wires them.

#include <gtest/gtest.h>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "foundation/pubsub.h"
#include "framework_test_types.h"
#include "ui/framework/curtains_root.h"
#include "ui/framework/framework.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_director.h"
#include "ui/framework/virtual_cursor.h"

namespace kt::testing {

class FrameworkTest : public ::testing::Test {
protected:
    explicit FrameworkTest(HostOptions options = UiTestHost::Defaults()) : host(options) {
        RegisterFrameworkScenes(host->scenes());
        AddFrameworkTestScenes(host->scenes());
        director = std::make_unique<SceneDirector>(host.host());
        host->loader().SetServices({{"director", QVariant::fromValue<QObject*>(director.get())}});
        cursor = std::make_unique<VirtualCursorModule>(host->input(), host->frames(), host->window());
    }

    // Loads the curtains; fixes their flavour texts to the sequence 3, 5, 3, 5, ...
    KTCurtainsRoot* LoadCurtains() {
        // The texts come with the services, as the program hands them over.
        CurtainServices services{&host.host(), director.get(), &focus, cursor.get(), &pubSub};
        services.localise = [](const QString& key) { return "text of " + key; };
        curtains = std::make_unique<CurtainsController>(KTCurtainsRoot::kSceneName, services);
        EXPECT_TRUE(host.StepUntil([&] { return curtains->IsReady() || curtains->Failed(); }));
        auto* root = qobject_cast<KTCurtainsRoot*>(curtains->Scene());
        if (root) {
            root->SetPicker([n = 0](int) mutable { return (n++ % 2) ? 5 : 3; });
        }
        return root;
    }

    template <class T = SceneRoot>
    T* Loaded(const QString& scene) {
        return qobject_cast<T*>(host->loader().FindScene(scene));
    }

    UiTestHost host;
    std::unique_ptr<SceneDirector> director;
    InputContextManager focus;
    std::unique_ptr<VirtualCursorModule> cursor;
    PubSubService pubSub;
    std::unique_ptr<CurtainsController> curtains;
};

}  // namespace kt::testing
