#pragma once
// What the picture tools of the card views stand on, for one window: the looks, designs, texts
// and card data of the four sets, the theme and the kit's pictures, a clock, the frame driver
// with its tweens and routines, and the card views' services over them.

// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "rules/card_loader.h"

#include <QGuiApplication>

#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/player_prefs.h"
#include "foundation/storage.h"
#include "ui/cards/views/card_texts.h"
#include "ui/cards/views/card_view_services.h"
#include "ui/host/frame_driver.h"
#include "ui/kit/kit.h"

namespace kt {

class CardPictureKit {
public:
    // The sets' folders under assets/bundles, the base set's first.
    static const std::vector<std::string>& Sets();
    // std::runtime_error naming the problem when the looks cannot be read.
    CardPictureKit(const std::filesystem::path& source, QGuiApplication& app);
    CardPictureKit(const CardPictureKit&) = delete;
    CardPictureKit& operator=(const CardPictureKit&) = delete;

    CardLooks looks;
    std::vector<CardBundle> bundles;  // in Sets() order
    CardTexts texts;
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    Theme theme;
    std::unique_ptr<KitImages> images;
    ParticleSettings particles{prefs};
    Time time;
    RoutineScheduler scheduler;
    FrameDriver driver{time, scheduler};
    TweenRunner tweens{time};
    std::unique_ptr<CardVisualsManager> visuals;
    CardViewServices services;

    KitServices Kit() { return {images.get(), &theme, &particles}; }
};

}  // namespace kt
