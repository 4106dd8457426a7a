#pragma once
// What the board's demo program and its benchmark show the board with: the card looks, designs
// and texts of the four sets on the host's tweens, the kit's pictures in the host's engine, the
// board's reference canvas (1920 x 1080 down to 1600 x 1080 for a squarer window, or 1080 x 1920
// upright, longer for a taller phone) fitted to the window, a layer above it for the dialogs, and a
// loader of the board's scenes (the markets, the player area, the card animation layers and the
// card dialogs) onto the canvas and of the decision dialogs onto their layer.

#include "ui/cards/views/rules_model.h"  // first: the rules' headers before Qt's

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/cards/tools/set_designs.h"
#include "ui/cards/views/card_texts.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/delegate/board_dialog_scenes.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/dialogs/card_action_dialog.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/host.h"
#include "ui/kit/art/card_design.h"
#include "ui/kit/kit.h"

namespace kt::board_tools {

constexpr const char* kCanvas = R"(
import QtQuick
Item {
    id: page
    anchors.fill: parent
    readonly property bool upright: height > width
    // The page is the window's own clear colour: a rectangle over the cleared window cost a
    // full-screen fill in every frame.
    Binding {
        target: page.Window.window
        when: page.Window.window !== null
        property: "color"
        value: theme.background
    }
    Item {
        objectName: "canvas"
        // A window narrower than 16:9 narrows the canvas (down to 1600 wide, where the markets
        // still fit) rather than shrinking all of it, so the text stays larger on a 1024 x 768 screen.
        // A phone taller than 9:16 lengthens the canvas instead, so the board reaches both ends
        // of the screen (the player area takes the extra height).
        width: page.upright ? 1080 : Math.max(1600, Math.min(1920, Math.round(1080 * page.width / page.height)))
        height: page.upright ? Math.max(1920, Math.min(2560, Math.round(1080 * page.height / page.width))) : 1080
        scale: Math.min(page.width / width, page.height / height)
        transformOrigin: Item.TopLeft
        x: (page.width - width * scale) / 2
        y: (page.height - height * scale) / 2
    }
    Item {
        objectName: "dialogs"
        anchors.fill: parent
    }
}
)";

// Lives as long as the host's engine uses it. std::runtime_error when the looks or the canvas
// cannot be read. The decision dialogs use `dialogContext` (the program's focus stack and texts)
// when given, else a context of the kit's own.
class BoardViewKit {
public:
    BoardViewKit(QuickHost& host, Theme& theme, const std::filesystem::path& source,
                 DialogContext* dialogContext = nullptr)
        : _textFiles{source / "assets/bundles/locale/en.json", source / "assets/ui/dialog_texts.en.json"},
          _images(LoadSetDesigns(source, _textFiles)),
          _texts(CardTexts::Load(_textFiles)),
          _particles(_prefs) {
        std::string error;
        _looks = CardLooks::Load(source / "assets/ui/card_looks.json", &error);
        if (!error.empty()) throw std::runtime_error(error);
        InstallKit(host.engine(), {&_images, &theme, &_particles});
        FitPicturesToScreen(host);
        _visuals = std::make_unique<CardVisualsManager>(_looks, host.tweens());
        cards = CardViewServices{&host.tweens(), &_looks, _visuals.get(), _texts.Lookup(), true};
        QQmlComponent component(&host.engine());
        component.setData(kCanvas, QUrl("qrc:/kt/board-tools/Canvas.qml"));
        _page.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!_page) throw std::runtime_error(component.errorString().toStdString());
        _page->setParentItem(host.container());
        canvas = _page->findChild<QQuickItem*>(QStringLiteral("canvas"));
        dialogs = _page->findChild<QQuickItem*>(QStringLiteral("dialogs"));
        if (!dialogContext) {
            _dialogContext = std::make_unique<DialogContext>(host, _focus);
            _dialogContext->localise = [lookup = _texts.Lookup()](const QString& key) {
                return QString::fromStdString(lookup(key.toStdString()));
            };
            dialogContext = _dialogContext.get();
        }
        _activeContext = dialogContext;
        _dialogServices.cards = cards;
        _dialogServices.context = dialogContext;
        loader = std::make_unique<ComponentSceneLoader>(
            host.engine(), canvas,
            std::map<BoardScene, QUrl>{{BoardScene::PlayerArea, QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml")},
                                       {BoardScene::Advancements, QUrl("qrc:/kt/board-markets/KTAdvancementsScene.qml")},
                                       {BoardScene::Tarns, QUrl("qrc:/kt/board-markets/KTTarnsScene.qml")},
                                       {BoardScene::PurchaseCardAnim, QUrl("qrc:/kt/board-anim/KTPurchaseCardAnimScene.qml")},
                                       {BoardScene::UndoCardPurchaseAnim, QUrl("qrc:/kt/board-anim/KTUndoCardPurchaseAnimScene.qml")},
                                       {BoardScene::AdvancementInfo, QUrl("qrc:/kt/board-zoom/KTAdvancementInfoDialog.qml")},
                                       {BoardScene::TarnInfo, QUrl("qrc:/kt/board-zoom/KTTarnInfoDialog.qml")},
                                       {BoardScene::FieldCardInfo, QUrl("qrc:/kt/board-zoom/KTFieldCardInfoDialog.qml")},
                                       {BoardScene::Workshop, QUrl("qrc:/kt/board-zoom/KTWorkshopDialog.qml")}});
        loader->SetMadeScenes(dialogs, DecisionDialogScenes(host.engine(), _dialogServices));
        // The developer's cheat dialog is not built; the pause menu and the in-game manual are the
        // program's, which adds its own (the demos go on without them, quietly).
        loader->LeaveOut({BoardScene::Cheat, BoardScene::Pause, BoardScene::Manual});
        loader->SetDialogContext(dialogContext);
    }

    CardViewServices cards;
    QQuickItem* canvas = nullptr;
    // Above the canvas, the window's size: the decision dialogs.
    QQuickItem* dialogs = nullptr;
    std::unique_ptr<ComponentSceneLoader> loader;
    // The decision dialogs' context: the one given, else the kit's own.
    DialogContext& dialogContext() const { return *_activeContext; }
    // Drops the kept card pictures (the game has been left); the next game paints its own.
    void ReleasePictures() { _images.Release(); }
    const KitImages& Images() const { return _images; }

private:
    // The kept pictures bounded by what the screen shows: a few screenfuls of cards at the
    // screen's own pixels, a couple more of what the cards share (never above the kit's own caps).
    void FitPicturesToScreen(QuickHost& host) {
        QScreen* screen = host.window() ? host.window()->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QSize pixels = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
        _images.SetBudget(std::min(ScreenPictureBytes(pixels, 8), 256ll << 20),
                          std::min(ScreenPictureBytes(pixels, 2), 64ll << 20));
    }

    std::vector<std::filesystem::path> _textFiles;
    KitImages _images;
    CardTexts _texts;
    NullStorage _storage;
    LocalStoragePlayerPrefs _prefs{&_storage};
    ParticleSettings _particles;
    CardLooks _looks;
    std::unique_ptr<CardVisualsManager> _visuals;
    InputContextManager _focus;
    std::unique_ptr<DialogContext> _dialogContext;
    DialogContext* _activeContext = nullptr;
    DecisionDialogServices _dialogServices;
    std::unique_ptr<QQuickItem> _page;
};

}  // namespace kt::board_tools
