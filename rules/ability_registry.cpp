/*
 * Maps ability class names to factories that make a fresh ability object on each call. Global
 * builds one shared registry on first use, framework bases first and the base set after them. Both
 * go through Register, which derives the kind from the class and ends in Add, where bad names are
 * refused. Readers then use Find or ClassNames, and neither changes the table.
 */
#include "rules/ability_registry.h"

#include <stdexcept>

namespace kt {

std::string_view ToString(eAbilityKind kind) {
    switch (kind) {
        case eAbilityKind::Inline: return "inline";
        case eAbilityKind::Vertical: return "vertical";
        case eAbilityKind::TarnCard: return "Tarn card";
        case eAbilityKind::AmuletActive: return "amulet active face";
        case eAbilityKind::AmuletUsed: return "amulet used face";
    }
    return "unknown";
}

namespace {

AbilityRegistry MakeDefault() {
    AbilityRegistry r;
    r.RegisterFramework();
    RegisterBaseSetAbilities(r);
    return r;
}

}  // namespace

const AbilityRegistry& AbilityRegistry::Global() {
    // Initialisation of a function-local static is thread-safe, so concurrent first callers wait
    // for one build. If registration throws, nothing is kept and the next call tries again.
    static const AbilityRegistry global = MakeDefault();
    return global;
}

void AbilityRegistry::RegisterFramework() {
    Register<InlineAdvancementAbilityBehaviour>("InlineAdvancementAbilityBehaviour", true);
    Register<VerticalAdvancementAbilityBehaviour>("VerticalAdvancementAbilityBehaviour", true);
    Register<EclipsableVerticalAdvancementAbilityBehaviour>(
        "EclipsableVerticalAdvancementAbilityBehaviour", true);
    Register<OngoingInlineAbilityBehaviour>("OngoingInlineAbilityBehaviour", true);
    Register<OngoingVerticalAbilityBehaviour>("OngoingVerticalAbilityBehaviour", true);
    Register<LeaderBehaviour>("LeaderBehaviour", true);
    Register<TarnCardAbilityBehaviour>("TarnCardAbilityBehaviour", true);
    Register<OngoingTarnCardAbilityBehaviour>("OngoingTarnCardAbilityBehaviour", true);
    Register<AmuletActiveAbilityBehaviour>("AmuletActiveAbilityBehaviour", true);
    Register<AmuletUsedAbilityBehaviour>("AmuletUsedAbilityBehaviour", true);
}

void AbilityRegistry::Add(const std::string& className, Entry entry) {
    if (className.empty()) throw std::invalid_argument("an ability class needs a name");
    // emplace leaves an existing entry untouched, so a duplicate name throws and the first
    // registration still stands.
    if (!_entries.emplace(className, std::move(entry)).second)
        throw std::invalid_argument("ability class registered twice: " + className);
}

const AbilityRegistry::Entry* AbilityRegistry::Find(const std::string& className) const {
    auto it = _entries.find(className);
    // Map nodes do not move on insertion, so the returned pointer survives later registrations.
    return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string> AbilityRegistry::ClassNames() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : _entries) out.push_back(name);
    return out;
}

}  // namespace kt
