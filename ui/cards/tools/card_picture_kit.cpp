/*
 * Builds what a picture tool needs in one constructor, in dependency order: the looks first, then
 * each set's designs and card data, then the pictures, tween hook and card visuals. The services
 * filled in last point at the kit's own members, so the kit must outlive the views made from it.
 */
#include "card_picture_kit.h"

#include <stdexcept>

namespace kt {

namespace {
CardLooks LoadLooks(const std::filesystem::path& source) {
    std::string error;
    CardLooks looks = CardLooks::Load(source / "assets/ui/card_looks.json", &error);
    // A non-empty error string means the load failed; throwing here stops the constructor before
    // any set is read.
    if (!error.empty()) throw std::runtime_error(error);
    return looks;
}
}  // namespace

const std::vector<std::string>& CardPictureKit::Sets() {
    static const std::vector<std::string> sets = {"cards", "starwick", "briarmoor", "skyloom"};
    return sets;
}

CardPictureKit::CardPictureKit(const std::filesystem::path& source, QGuiApplication& app) : looks(LoadLooks(source)) {
    std::vector<std::filesystem::path> textFiles;
    CardDesignCatalogue designs;
    for (const auto& set : Sets()) {
        const auto folder = source / "assets/bundles" / set;
        textFiles.push_back(folder / "texts_en.json");
        const CardDesignCatalogue setDesigns =
            CardDesignCatalogue::Load(folder, {}, QString::fromStdString(set == "cards" ? "base" : set));
        for (const auto& d : setDesigns.Designs()) designs.Add(d);
        bundles.push_back(CardBundle::Load(folder));
    }
    texts = CardTexts::Load(textFiles);
    theme.Apply(app);
    // The designs are moved out here, so nothing below may read them.
    images = std::make_unique<KitImages>(std::move(designs));
    driver.AddHook(FrameDriver::Phase::Tweens, [this] { tweens.Step(); });
    visuals = std::make_unique<CardVisualsManager>(looks, tweens);
    services = CardViewServices{&tweens, &looks, visuals.get(), texts.Lookup(), true};
}

}  // namespace kt
