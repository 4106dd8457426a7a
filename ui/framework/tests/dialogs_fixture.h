#pragma once
// A hand-stepped host with the director, the focus stack, a fake gamepad and the dialog family's
// context, as the game wires them.

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/dialogs/dialogs_module.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_director.h"

namespace kt::testing {

struct FocusProbe : QObject, IInputHandlerScene {
    QStringList calls;
    void OnFocusLost() override { calls << "lost"; }
    void OnFocusGained() override { calls << "gained"; }
};

class DialogsTest : public ::testing::Test {
protected:
    DialogsTest() {
        RegisterDialogScenes(host->scenes());
        director = std::make_unique<SceneDirector>(host.host());
        context = std::make_unique<DialogContext>(host.host(), focus);
        context->localise = [](const QString& key) { return "text of " + key; };
        host->loader().SetServices({{"director", QVariant::fromValue<QObject*>(director.get())},
                                    {"dialogContext", QVariant::fromValue<QObject*>(context.get())}});
        auto pads = std::make_unique<FakeGamepadSource>();
        pad = pads.get();
        host->input().SetGamepadSource(std::move(pads));
        EXPECT_TRUE(host->input().LoadBindings(R"({"actions": [
            {"name": "UICancel", "bindings": ["pad:b"]},
            {"name": "UIGameDialogCancel", "bindings": ["pad:y"]}]})"));
        dialogs = std::make_unique<DialogService>(*director, host.host());
    }

    // A visible item on screen that can own routines.
    QQuickItem* NewOwner() {
        auto* item = new QQuickItem(host->container());
        item->setSize(host->container()->size());
        return item;
    }
    // Presses or releases a pad button and runs one frame.
    void Pad(const char* button, bool down) {
        pad->SetButton(0, button, down);
        host.Step();
    }

    UiTestHost host;
    std::unique_ptr<SceneDirector> director;
    InputContextManager focus;
    std::unique_ptr<DialogContext> context;
    FakeGamepadSource* pad = nullptr;
    std::unique_ptr<DialogService> dialogs;
};

}  // namespace kt::testing
