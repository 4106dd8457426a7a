#pragma once
// Loads the card data of one bundle folder: the design records ("advancements.json",
// "leaders.json", "tarncards.json", "amulets.json"; each optional) and the catalogues
// ("repositories.json": asset name → catalogue). Each record names the classes of its ability
// objects; the ability registry makes one object per design and ability.
//
// Bad data (a missing or malformed file, an unknown design or class, a value out of range) is a
// CardDataError naming the file and the record; nothing is half-loaded.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/ability_registry.h"
#include "rules/card_data.h"
#include "engine/errors.h"

namespace kt {

class CardDataError : public DataErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

// What to do with an ability class the registry does not know.
enum class eAbilityBinding {
    // An error.
    Strict,
    // The framework base the record names ("Base") stands in, and the class is listed in
    // UnboundAbilityClasses (for builds in which some abilities are not yet registered).
    Lenient,
};

class CardBundle {
public:
    // The data assets a set's bundle may hold, in the order they are read.
    static constexpr const char* kDataAssets[] = {"advancements.json", "leaders.json",
                                                 "tarncards.json", "amulets.json",
                                                 "repositories.json"};
    // One data asset by name; nothing when the bundle has none of that name.
    using AssetReader = std::function<std::optional<nlohmann::json>(const std::string& assetName)>;

    static CardBundle Load(const std::filesystem::path& folder,
                           const AbilityRegistry& registry = AbilityRegistry::Global(),
                           eAbilityBinding binding = eAbilityBinding::Lenient);
    // The same from assets already read (an asset bundle's); errors name "<bundle>/<asset>".
    static CardBundle FromAssets(const std::string& bundleName, const AssetReader& read,
                                 const AbilityRegistry& registry = AbilityRegistry::Global(),
                                 eAbilityBinding binding = eAbilityBinding::Lenient);

    // A catalogue with the base set's tables (Fertile Soil, starting cards).
    std::shared_ptr<const ComponentRepository> Repository(const std::string& assetName) const;
    // Any catalogue of the bundle.
    std::shared_ptr<const BasicComponentRepository> BasicRepository(
        const std::string& assetName) const;
    std::vector<std::string> RepositoryNames() const;

    const std::vector<AdvancementDataPtr>& AdvancementDesigns() const { return _advancements; }
    const std::vector<LeaderDataPtr>& LeaderDesigns() const { return _leaders; }
    const std::vector<TarnCardDataPtr>& TarnCardDesigns() const { return _tarnCards; }
    const std::vector<AmuletDataPtr>& AmuletDesigns() const { return _amulets; }

    // Designs by object name; null when absent.
    AdvancementDataPtr FindAdvancement(const std::string& objectName) const;
    TarnCardDataPtr FindTarnCard(const std::string& objectName) const;
    AmuletDataPtr FindAmulet(const std::string& objectName) const;

    // Classes named by the records that the registry did not know (sorted, each once).
    const std::vector<std::string>& UnboundAbilityClasses() const { return _unbound; }

private:
    std::vector<AdvancementDataPtr> _advancements;  // leaders' sides included
    std::vector<LeaderDataPtr> _leaders;
    std::vector<TarnCardDataPtr> _tarnCards;
    std::vector<AmuletDataPtr> _amulets;
    std::map<std::string, AdvancementDataPtr> _advByName;
    std::map<std::string, TarnCardDataPtr> _tarnByName;
    std::map<std::string, AmuletDataPtr> _amuletByName;
    std::map<std::string, std::shared_ptr<BasicComponentRepository>> _repositories;
    std::vector<std::string> _unbound;

    friend class CardBundleLoader;
};

}  // namespace kt
