#pragma once
// The table from ability class name to ability class through which the card data attaches its
// ability objects: a design's record names the class of each of its abilities, and loading the
// card data makes one object of that class per design. Process-wide; the framework's bases and
// the base set's abilities are registered on first use, the expansion sets add theirs, and
// Reset puts it back to that first state (between tests).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rules/advancement_ability.h"
#include "rules/amulet_ability.h"
#include "rules/tarn_ability.h"

namespace kt {

enum class eAbilityKind : int32_t { Inline = 0, Vertical = 1, TarnCard = 2, AmuletActive = 3, AmuletUsed = 4 };

std::string_view ToString(eAbilityKind kind);

class AbilityRegistry {
public:
    struct Entry {
        eAbilityKind Kind;
        // A base of the framework: it may stand for any design, and needs none.
        bool Framework = false;
        std::function<std::shared_ptr<AdvancementAbilityBehaviour>()> MakeAdvancement;
        std::function<std::shared_ptr<TarnCardAbilityBehaviour>()> MakeTarnCard;
        std::function<std::shared_ptr<AmuletAbilityBehaviour>()> MakeAmulet;
    };

    // The registry of the shipped catalogue: the framework bases and the base set's abilities,
    // built once on first use and never changed afterwards, so any number of games and threads
    // may read it. A tool or test that needs other classes builds a registry of its own and
    // hands it to the loader.
    static const AbilityRegistry& Global();

    // An empty registry (tests build their own).
    AbilityRegistry() = default;

    // Registers class T under its name; the kind follows from T's base. Registering a name twice
    // is an error.
    template <class T>
    void Register(const std::string& className, bool framework = false) {
        Entry e{KindOf<T>(), framework, {}, {}, {}};
        if constexpr (std::is_base_of_v<AdvancementAbilityBehaviour, T>)
            e.MakeAdvancement = [] {
                auto made = std::make_shared<T>();
                made->_hooks = AdvancementAbilityBehaviour::HooksOf<T>();
                return made;
            };
        else if constexpr (std::is_base_of_v<TarnCardAbilityBehaviour, T>)
            e.MakeTarnCard = [] { return std::make_shared<T>(); };
        else
            e.MakeAmulet = [] { return std::make_shared<T>(); };
        Add(className, std::move(e));
    }

    const Entry* Find(const std::string& className) const;
    bool IsRegistered(const std::string& className) const { return Find(className) != nullptr; }
    // Every registered name, sorted.
    std::vector<std::string> ClassNames() const;

    // The framework's bases.
    void RegisterFramework();

private:
    template <class T>
    static constexpr eAbilityKind KindOf() {
        if constexpr (std::is_base_of_v<VerticalAdvancementAbilityBehaviour, T>)
            return eAbilityKind::Vertical;
        else if constexpr (std::is_base_of_v<InlineAdvancementAbilityBehaviour, T>)
            return eAbilityKind::Inline;
        else if constexpr (std::is_base_of_v<TarnCardAbilityBehaviour, T>)
            return eAbilityKind::TarnCard;
        else if constexpr (std::is_base_of_v<AmuletActiveAbilityBehaviour, T>)
            return eAbilityKind::AmuletActive;
        else {
            static_assert(std::is_base_of_v<AmuletUsedAbilityBehaviour, T>,
                          "an ability class derives from one of the framework's bases");
            return eAbilityKind::AmuletUsed;
        }
    }
    void Add(const std::string& className, Entry entry);

    std::map<std::string, Entry> _entries;
};

// Registers the base set's ability classes.
void RegisterBaseSetAbilities(AbilityRegistry& registry);

}  // namespace kt
