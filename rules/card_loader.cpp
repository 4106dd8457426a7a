/*
 * Turns the JSON assets of one card bundle into linked design objects and answers lookups on the
 * result. A short-lived loader fills a CardBundle in place: design records first, each given
 * ability objects made by the registry, then the catalogues, which refer to those designs by
 * object name. That order matters, because catalogue entries are resolved through the name maps
 * the earlier assets filled. The loader remembers the current asset and record, so a failure at
 * any depth can say where it happened. Once loaded, the bundle's methods shown here only read its
 * maps.
 */
#include "rules/card_loader.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kt {

using nlohmann::json;

// Works for a single load: the set of claimed names and the set of unbound classes are not reset
// between calls. It writes straight into the caller's bundle, so after an exception that bundle
// may be partly filled and must be dropped, as Load and FromAssets do by keeping it local.
class CardBundleLoader {
public:
    CardBundleLoader(CardBundle& out, const AbilityRegistry& registry, eAbilityBinding binding)
        : _out(out), _registry(registry), _binding(binding) {}

    // A missing folder is an error even though each asset in it is optional; otherwise a mistyped
    // path would load as an empty bundle.
    void LoadFolder(const std::filesystem::path& folder) {
        if (!std::filesystem::is_directory(folder))
            throw CardDataError("card bundle folder not found: " + folder.string());
        LoadAssets(folder.string(), [&](const std::string& name) { return ReadOptional(folder / name); });
    }

    // The data assets by name, each read once and in the order the records need.
    void LoadAssets(const std::string& where, const CardBundle::AssetReader& read) {
        // Sets the error context before the read, so a failing reader is reported under the right
        // asset, and clears the record so a name left from the previous asset does not appear in
        // the message.
        auto next = [&](const char* name) {
            _file = where + "/" + name;
            _record.clear();
            std::optional<json> j;
            try {
                j = read(name);
            } catch (const CardDataError&) {
                // Already carries its file and record; passing it to the handler below would wrap
                // the message a second time.
                throw;
            } catch (const std::exception& e) {
                // A caller's reader may throw anything derived from std::exception; it leaves here
                // as a CardDataError that names the asset.
                Fail(e.what());
            }
            // Set again because ReadOptional replaces _file with the native path; later errors
            // then have the same "where/name" form for folders and for asset readers.
            _file = where + "/" + name;
            return j;
        };
        // An absent asset gives an empty optional and is skipped. Plain Advancements come before
        // leaders, so AdvancementDesigns lists them ahead of the leader sides.
        if (auto j = next("advancements.json"))
            Each(*j, "Advancements", [&](const json& r) { AddAdvancement(r); });
        if (auto j = next("leaders.json")) Each(*j, "Leaders", [&](const json& r) { AddLeader(r); });
        if (auto j = next("tarncards.json"))
            Each(*j, "TarnCards", [&](const json& r) { AddTarnCard(r); });
        if (auto j = next("amulets.json")) Each(*j, "Amulets", [&](const json& r) { AddAmulet(r); });
        // Must stay last: ReadRepository looks up designs, leaders, Tarn cards and amulets by
        // name, and a design not yet loaded would be reported as unknown.
        if (auto j = next("repositories.json")) {
            if (!j->is_object()) Fail("the catalogues must be an object of asset name to catalogue");
            for (auto it = j->begin(); it != j->end(); ++it) {
                // The catalogues do not pass through Each, so the asset name is set by hand as the
                // record shown in errors.
                _record = it.key();
                _out._repositories[it.key()] = ReadRepository(it.value());
            }
        }
        // Reached only when everything has loaded. Copying from a set is what makes the list
        // sorted and free of repeats.
        _out._unbound.assign(_unbound.begin(), _unbound.end());
    }

private:
    // Builds messages such as "cards/leaders.json [Oak]: a leader side is 1 or 2", leaving out the
    // brackets while no record is current. Being noreturn, it can end a branch of a function or
    // lambda that has to return a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw CardDataError(_file + (_record.empty() ? "" : " [" + _record + "]") + ": " + what);
    }

    // Tells absence from failure: a path that does not exist gives nullopt, while a file that
    // exists but cannot be opened or parsed is an error.
    std::optional<json> ReadOptional(const std::filesystem::path& path) {
        if (!std::filesystem::exists(path)) return std::nullopt;
        _file = path.string();
        _record.clear();
        std::ifstream in(path, std::ios::binary);
        if (!in) Fail("cannot be read");
        try {
            return json::parse(in);
        } catch (const json::exception& e) {
            Fail(std::string("malformed JSON: ") + e.what());
        }
    }

    // Runs f on each element of the array under key, keeping _record in step so that Fail inside f
    // names the right design. JSON exceptions that escape f are turned into CardDataError here, so
    // the Add methods need no handler of their own.
    template <class F>
    void Each(const json& j, const char* key, F&& f) {
        // contains must be tested before the index: operator[] on a const json with a missing key
        // is undefined behaviour. The same guard comes before the other direct index reads by key
        // in this class.
        if (!j.is_object() || !j.contains(key) || !j[key].is_array())
            Fail(std::string("expected an object with the array \"") + key + "\"");
        for (const json& r : j[key]) {
            // A record without a usable ObjectName is shown as "?". A record that is not even an
            // object gets this far too, and is then rejected by Required, since contains is false
            // for non-objects.
            _record = r.is_object() && r.contains("ObjectName") && r["ObjectName"].is_string()
                          ? r["ObjectName"].get<std::string>()
                          : std::string("?");
            try {
                f(r);
            } catch (const json::exception& e) {
                Fail(e.what());
            }
        }
        _record.clear();
    }

    // --- field readers ---
    template <class T>
    T Field(const json& j, const char* key, T fallback) const {
        if (!j.contains(key)) return fallback;
        try {
            return j.at(key).get<T>();
        } catch (const json::exception& e) {
            Fail(std::string("field ") + key + ": " + e.what());
        }
    }
    // For fields with no sensible default: absent, of another type and empty are all refused with
    // the same message.
    std::string Required(const json& j, const char* key) const {
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            Fail(std::string("needs a non-empty string \"") + key + "\"");
        return j[key].get<std::string>();
    }
    // Checks the JSON type itself because get<int32_t> would cut 1.5 down to 1 without complaint.
    // A value written as 2.0 is refused as well, since it is stored as a floating-point number.
    int32_t Int(const json& j, const char* key, int32_t fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number_integer()) Fail(std::string("field ") + key + " must be an integer");
        return j[key].get<int32_t>();
    }
    int32_t NonNegative(const json& j, const char* key, int32_t fallback) const {
        const int32_t v = Int(j, key, fallback);
        if (v < 0) Fail(std::string("field ") + key + " must not be negative");
        return v;
    }
    Currency CurrencyField(const json& j, const char* key) const {
        return Field<Currency>(j, key, Currency::Zero);
    }
    // Accepts either the raw bits as an integer from 0 to kAllAbilityBenefits or a list of names,
    // which are combined with |. An absent key or an empty list gives None; a bare string is
    // refused, so a single benefit still needs a list: ["Mana"].
    eAbilityBenefits Benefits(const json& j, const char* key) const {
        if (!j.contains(key)) return eAbilityBenefits::None;
        const json& v = j[key];
        if (v.is_number_integer()) {
            const int32_t bits = v.get<int32_t>();
            if (bits < 0 || bits > kAllAbilityBenefits) Fail(std::string(key) + " out of range");
            return static_cast<eAbilityBenefits>(bits);
        }
        if (!v.is_array()) Fail(std::string(key) + " must be a list of benefit names");
        static const std::map<std::string, eAbilityBenefits> names{
            {"Decay", eAbilityBenefits::Decay},          {"Growth", eAbilityBenefits::Growth},
            {"Mana", eAbilityBenefits::Mana},            {"TurnVP", eAbilityBenefits::TurnVP},
            {"FinalVP", eAbilityBenefits::FinalVP},      {"AnimalSpirit", eAbilityBenefits::AnimalSpirit},
            {"ForestSpirit", eAbilityBenefits::ForestSpirit}, {"SkySpirit", eAbilityBenefits::SkySpirit},
            {"WildSpirit", eAbilityBenefits::WildSpirit}, {"Guardian", eAbilityBenefits::Guardian},
            {"ManaToken", eAbilityBenefits::ManaToken},  {"Cards", eAbilityBenefits::Cards},
            {"NegativeVP", eAbilityBenefits::NegativeVP}, {"CurseToken", eAbilityBenefits::CurseToken}};
        eAbilityBenefits out = eAbilityBenefits::None;
        for (const json& n : v) {
            // Entries that are not strings are mapped to end(), so they fail as unknown benefits
            // with their JSON text in the message rather than as a type error from get.
            auto it = n.is_string() ? names.find(n.get<std::string>()) : names.end();
            if (it == names.end()) Fail("unknown benefit " + n.dump());
            out = out | it->second;
        }
        return out;
    }
    // Takes three forms: a number from 0 to 7, one name, or a list of names combined with |, as in
    // ["Upper", "Lower"]. An empty list gives None. Unlike Benefits it receives the value itself,
    // so the caller decides what an absent key means.
    eSlot Slot(const json& v) const {
        static const std::map<std::string, eSlot> names{{"None", eSlot::None},
                                                        {"Upper", eSlot::Upper},
                                                        {"Middle", eSlot::Middle},
                                                        {"Lower", eSlot::Lower},
                                                        {"All", eSlot::All}};
        if (v.is_number_integer()) {
            const int32_t bits = v.get<int32_t>();
            if (bits < 0 || bits > 7) Fail("slot out of range: " + v.dump());
            return static_cast<eSlot>(bits);
        }
        auto one = [&](const json& n) {
            auto it = n.is_string() ? names.find(n.get<std::string>()) : names.end();
            if (it == names.end()) Fail("unknown slot " + n.dump());
            return it->second;
        };
        if (v.is_string()) return one(v);
        if (!v.is_array()) Fail("a slot is a name, a list of names or a number");
        eSlot out = eSlot::None;
        for (const json& n : v) out = out | one(n);
        return out;
    }

    // --- abilities ---
    const AbilityRegistry::Entry& Resolve(const json& a, eAbilityKind want,
                                          const std::string& design, std::string& className) {
        if (!a.is_object()) Fail(std::string("the ") + std::string(ToString(want)) + " ability must be an object");
        className = Required(a, "Class");
        const AbilityRegistry::Entry* e = _registry.Find(className);
        if (!e) {
            // Strict refuses an unknown class even if the record has a Base; Lenient needs that
            // Base to carry on.
            if (_binding == eAbilityBinding::Strict || !a.contains("Base"))
                Fail("ability class " + className + " of design " + design + " is not registered");
            const std::string base = Required(a, "Base");
            e = _registry.Find(base);
            // Only an entry marked Framework may stand in, so a record cannot name some other
            // card's concrete ability as its Base.
            if (!e || !e->Framework) Fail("ability base " + base + " is not a framework base");
            _unbound.insert(className);
        }
        if (e->Kind != want)
            Fail("ability class " + className + " is a " + std::string(ToString(e->Kind)) +
                 " ability, where a " + std::string(ToString(want)) + " ability is needed");
        return *e;
    }

    // Makes one side of an Advancement. Want is the C++ base the object must have and want the
    // registry kind; the caller has to pass a matching pair, as ReadAdvancementFields does.
    template <class Want>
    std::shared_ptr<Want> MakeAdvancementAbility(const json& a, eAbilityKind want,
                                                 const std::string& design) {
        std::string className;
        const auto& e = Resolve(a, want, design, className);
        // The registry's kind is only a label, so the cast checks the real type of the object
        // made; a mismatch gives null and is reported below.
        auto obj = std::dynamic_pointer_cast<Want>(e.MakeAdvancement());
        if (!obj) Fail("ability class " + className + " has the wrong base");
        obj->Name = design;
        obj->ClassName = className;
        obj->CanEverBeManuallyInvoked = Field<bool>(a, "CanEverBeManuallyInvoked", false);
        obj->HasWhenBoughtFunction = Field<bool>(a, "HasWhenBoughtFunction", false);
        obj->Description = Field<std::string>(a, "Description", "");
        // Settled at compile time per side. Vertical abilities read HasFunctions, and Resources
        // only if the object made is eclipsable; elsewhere the mere presence of these keys is an
        // error, so misplaced data is not silently ignored.
        if constexpr (std::is_same_v<Want, VerticalAdvancementAbilityBehaviour>) {
            obj->HasFunctions = Field<bool>(a, "HasFunctions", false);
            auto* ecl = dynamic_cast<EclipsableVerticalAdvancementAbilityBehaviour*>(obj.get());
            if (ecl)
                ecl->Resources = CurrencyField(a, "Resources");
            else if (a.contains("Resources"))
                Fail("only an eclipsable vertical ability has Resources");
        } else if (a.contains("HasFunctions") || a.contains("Resources")) {
            Fail("HasFunctions and Resources belong to vertical abilities");
        }
        return obj;
    }

    // Reads what plain Advancements and leader sides have in common. ObjectName must be read
    // first, because both abilities are named after it.
    void ReadAdvancementFields(const json& r, AdvancementData& d) {
        d.ObjectName = Required(r, "ObjectName");
        d.Name = Required(r, "Name");
        d.Resources = CurrencyField(r, "Resources");
        d.Cost = NonNegative(r, "Cost", 0);
        d.Size = Int(r, "Size", 1);
        d.Level = Int(r, "Level", 0);
        if (d.Level < 0 || d.Level > 3) Fail("an Advancement's level is 0 to 3");
        d.SleeveSFX = Field<std::string>(r, "SleeveSFX", "");
        d.CardVisualsTemplate = Field<std::string>(r, "CardVisualsTemplate", "");
        d.AbilityBenefits = Benefits(r, "AbilityBenefits");
        d.PostDeterminingModifierPrecedence = Int(r, "PostDeterminingModifierPrecedence", 0);
        d.WhenRetainedSortingOrder = Int(r, "WhenRetainedSortingOrder", -1);
        if (!r.contains("Inline") || !r.contains("Vertical"))
            Fail("a design needs both an \"Inline\" and a \"Vertical\" ability");
        d.InlineAbility = MakeAdvancementAbility<InlineAdvancementAbilityBehaviour>(
            r["Inline"], eAbilityKind::Inline, d.ObjectName);
        d.VerticalAbility = MakeAdvancementAbility<VerticalAdvancementAbilityBehaviour>(
            r["Vertical"], eAbilityKind::Vertical, d.ObjectName);
        // Comes after both abilities are in place, as it works on the pair just assigned.
        d.BindAbilities();
    }

    // One set of names serves Advancements, leaders, Tarn cards and amulets, so a Tarn card and an
    // amulet cannot share an object name either. Without this check a repeat would replace the map
    // entry while both designs stayed in the list.
    void Claim(const std::string& name) {
        if (!_names.insert(name).second) Fail("design object name used twice: " + name);
    }

    void AddAdvancement(const json& r) {
        auto d = std::make_shared<AdvancementData>();
        ReadAdvancementFields(r, *d);
        Claim(d->ObjectName);
        _out._advancements.push_back(d);
        _out._advByName[d->ObjectName] = d;
    }

    // Stores the same object in the leader list, the Advancement list and the Advancement name
    // map. The map entry is what lets Leader find a side by name and lets FindAdvancement return
    // it.
    void AddLeader(const json& r) {
        auto d = std::make_shared<LeaderData>();
        ReadAdvancementFields(r, *d);
        d->Subtitle = Field<std::string>(r, "Subtitle", "");
        d->SlotOccupation = r.contains("SlotOccupation") ? Slot(r["SlotOccupation"]) : eSlot::None;
        d->Side = Int(r, "Side", 1);
        if (d->Side != 1 && d->Side != 2) Fail("a leader side is 1 or 2");
        d->AltUpgradeCost = CurrencyField(r, "AltUpgradeCost");
        d->EverAllowUpgrade = Field<bool>(r, "EverAllowUpgrade", true);
        Claim(d->ObjectName);
        _out._leaders.push_back(d);
        _out._advancements.push_back(d);
        _out._advByName[d->ObjectName] = d;
    }

    void AddTarnCard(const json& r) {
        auto d = std::make_shared<TarnCardData>();
        d->ObjectName = Required(r, "ObjectName");
        d->Name = Required(r, "Name");
        d->Description = Field<std::string>(r, "Description", "");
        d->Cost = CurrencyField(r, "Cost");
        d->FinalVP = Int(r, "FinalVP", 0);
        d->NegativeVP = Int(r, "NegativeVP", 0);
        // Penalties are stored with their sign: -2 is accepted and 2 is refused. MakeAmuletFace
        // keeps the same rule.
        if (d->NegativeVP > 0) Fail("NegativeVP is zero or negative");
        d->DeckCount = NonNegative(r, "DeckCount", 0);
        d->OwnershipLimit = Int(r, "OwnershipLimit", -1);
        d->Level = Int(r, "Level", 1);
        if (d->Level < 1 || d->Level > 2) Fail("a Tarn card's level is 1 or 2");
        d->PurchaseSFX = Field<std::string>(r, "PurchaseSFX", "");
        d->CardVisualsTemplate = Field<std::string>(r, "CardVisualsTemplate", "");
        d->InvocationTags = Benefits(r, "InvocationTags");
        if (!r.contains("Ability")) Fail("a Tarn design needs an \"Ability\"");
        std::string className;
        // Unlike Advancement abilities, the Description is read from the card record and not from
        // the "Ability" object, which supplies only the class and the two flags.
        const auto& e = Resolve(r["Ability"], eAbilityKind::TarnCard, d->ObjectName, className);
        auto obj = e.MakeTarnCard();
        obj->Name = d->ObjectName;
        obj->ClassName = className;
        obj->CanEverBeManuallyInvoked = Field<bool>(r["Ability"], "CanEverBeManuallyInvoked", false);
        obj->HasWhenBoughtFunction = Field<bool>(r["Ability"], "HasWhenBoughtFunction", false);
        d->Ability = obj;
        Claim(d->ObjectName);
        _out._tarnCards.push_back(d);
        _out._tarnByName[d->ObjectName] = d;
    }

    // Makes one face of an amulet, with its own texts and points, so the Active and Used faces can
    // score differently. As with Advancements, the cast confirms that the object made has the base
    // this face needs.
    template <class Want>
    std::shared_ptr<Want> MakeAmuletFace(const json& a, eAbilityKind want, const std::string& design) {
        std::string className;
        const auto& e = Resolve(a, want, design, className);
        auto obj = std::dynamic_pointer_cast<Want>(e.MakeAmulet());
        if (!obj) Fail("ability class " + className + " has the wrong base");
        obj->Name = design;
        obj->ClassName = className;
        obj->PreDescription = Field<std::string>(a, "PreDescription", "");
        obj->Description = Field<std::string>(a, "Description", "");
        obj->FinalVP = Int(a, "FinalVP", 0);
        obj->NegativeVP = Int(a, "NegativeVP", 0);
        if (obj->NegativeVP > 0) Fail("NegativeVP is zero or negative");
        return obj;
    }

    void AddAmulet(const json& r) {
        auto d = std::make_shared<AmuletData>();
        d->ObjectName = Required(r, "ObjectName");
        d->Name = Required(r, "Name");
        d->UsedSprite = Field<std::string>(r, "UsedSprite", "");
        d->ActiveSprite = Field<std::string>(r, "ActiveSprite", "");
        d->GlowSprite = Field<std::string>(r, "GlowSprite", "");
        // When the key is absent the design keeps the default size from AmuletData; when present
        // it must hold exactly two numbers.
        if (r.contains("GlowSpriteSize")) {
            const auto v = Field<std::vector<float>>(r, "GlowSpriteSize", {});
            if (v.size() != 2) Fail("GlowSpriteSize is two numbers");
            d->GlowSpriteSize = {v[0], v[1]};
        }
        if (!r.contains("Active") || !r.contains("Used"))
            Fail("an amulet needs an \"Active\" and a \"Used\" face");
        d->ActiveAbility = MakeAmuletFace<AmuletActiveAbilityBehaviour>(
            r["Active"], eAbilityKind::AmuletActive, d->ObjectName);
        d->UsedAbility = MakeAmuletFace<AmuletUsedAbilityBehaviour>(
            r["Used"], eAbilityKind::AmuletUsed, d->ObjectName);
        Claim(d->ObjectName);
        _out._amulets.push_back(d);
        _out._amuletByName[d->ObjectName] = d;
    }

    // --- catalogues ---
    AdvancementDataPtr Advancement(const json& name) const {
        if (!name.is_string()) Fail("a design is named by its object name");
        auto it = _out._advByName.find(name.get<std::string>());
        if (it == _out._advByName.end()) Fail("unknown Advancement design " + name.dump());
        return it->second;
    }
    // Goes through the Advancement lookup and then checks the type, so an unknown name and a name
    // that is not a leader give different errors.
    LeaderDataPtr Leader(const json& name) const {
        auto d = std::dynamic_pointer_cast<const LeaderData>(Advancement(name));
        if (!d) Fail("design " + name.dump() + " is not a leader side");
        return d;
    }
    // Missing counts are 1, not 0: {"DeckUpperCount": 2} gives 2, 1 and 1, and an entry with no
    // counts gives one of each.
    DeckConstructionInfo Counts(const json& j) const {
        DeckConstructionInfo c;
        c.DeckUpperCount = NonNegative(j, "DeckUpperCount", 1);
        c.DeckMiddleCount = NonNegative(j, "DeckMiddleCount", 1);
        c.DeckLowerCount = NonNegative(j, "DeckLowerCount", 1);
        return c;
    }
    // Keeps the listed order and allows repeats. A missing key gives an empty list, not a null
    // pointer.
    std::shared_ptr<std::vector<TarnCardDataPtr>> TarnArray(const json& j, const char* key) const {
        auto out = std::make_shared<std::vector<TarnCardDataPtr>>();
        for (const json& n : Field<std::vector<json>>(j, key, {})) {
            auto it = n.is_string() ? _out._tarnByName.find(n.get<std::string>()) : _out._tarnByName.end();
            if (it == _out._tarnByName.end()) Fail("unknown Tarn design " + n.dump());
            out->push_back(it->second);
        }
        return out;
    }

    // Builds one catalogue from names. The pointers it stores are those held by the bundle, so a
    // design used by several catalogues is one shared object.
    std::shared_ptr<BasicComponentRepository> ReadRepository(const json& j) {
        if (!j.is_object()) Fail("a catalogue is an object");
        try {
            // Either key makes this a full ComponentRepository, but FertileSoil is then required:
            // with only PlayerDeckTemplate, the at() call below throws and the load fails. With
            // only FertileSoil, the starting deck is empty.
            const bool base = j.contains("FertileSoil") || j.contains("PlayerDeckTemplate");
            std::shared_ptr<BasicComponentRepository> repo =
                base ? std::make_shared<ComponentRepository>() : std::make_shared<BasicComponentRepository>();
            // Shared by the three levels, so a design listed under Level1Advancements and again
            // under Level3Advancements is refused. Comparing pointers is enough because each
            // object name has one object.
            std::set<const AdvancementData*> seen;
            const char* tables[] = {"Level1Advancements", "Level2Advancements", "Level3Advancements"};
            for (int32_t level = 1; level <= 3; ++level) {
                for (const json& e : Field<std::vector<json>>(j, tables[level - 1], {})) {
                    if (!e.is_object()) Fail("a market entry is {\"Design\", counts}");
                    auto d = Advancement(e.at("Design"));
                    if (!seen.insert(d.get()).second) Fail("design " + d->ObjectName + " listed twice");
                    repo->AdvancementsOfLevel(level).emplace_back(d, Counts(e));
                }
            }
            repo->Level1TarnCards = TarnArray(j, "Level1TarnCards");
            repo->Level2TarnCards = TarnArray(j, "Level2TarnCards");
            auto leaders = std::make_shared<std::vector<LeaderPair>>();
            for (const json& p : Field<std::vector<json>>(j, "LeaderStartUpgradedPairs", {})) {
                // The size check makes p[0] and p[1] valid. Order carries meaning: the start side
                // comes first, the upgraded side second.
                if (!p.is_array() || p.size() != 2) Fail("a leader pair is [start side, upgraded side]");
                leaders->emplace_back(Leader(p[0]), Leader(p[1]));
            }
            repo->LeaderStartUpgradedPairs = leaders;
            auto amulets = std::make_shared<std::vector<AmuletDataPtr>>();
            for (const json& n : Field<std::vector<json>>(j, "Amulets", {})) {
                auto it = n.is_string() ? _out._amuletByName.find(n.get<std::string>()) : _out._amuletByName.end();
                if (it == _out._amuletByName.end()) Fail("unknown amulet design " + n.dump());
                amulets->push_back(it->second);
            }
            repo->Amulets = amulets;
            repo->LeaderBlankCards = NonNegative(j, "LeaderBlankCards", 0);
            if (base) {
                // Valid without a runtime check because base is the same flag that chose the type
                // created above.
                auto& full = static_cast<ComponentRepository&>(*repo);
                full.FertileSoil = Advancement(j.at("FertileSoil"));
                // Without FertileSoilMeta the counts are read from an empty object, so all three
                // are 1.
                full.FertileSoilMeta = Counts(j.value("FertileSoilMeta", json::object()));
                auto deck = std::make_shared<std::vector<StartingCardData>>();
                for (const json& s : Field<std::vector<json>>(j, "PlayerDeckTemplate", {})) {
                    StartingCardData card;
                    card.DeckCount = NonNegative(s, "DeckCount", 0);
                    // Slot and Design are both required: at() throws when either is missing, and
                    // the handler below turns that into a CardDataError.
                    for (const json& a : Field<std::vector<json>>(s, "DefaultAdvancements", {}))
                        card.DefaultAdvancements.emplace_back(Slot(a.at("Slot")), Advancement(a.at("Design")));
                    deck->push_back(std::move(card));
                }
                full.PlayerDeckTemplate = deck;
            }
            return repo;
        } catch (const json::exception& e) {
            Fail(e.what());
        }
    }

    CardBundle& _out;
    const AbilityRegistry& _registry;
    eAbilityBinding _binding;
    // Together with _record, the location that Fail puts in its message; whoever moves on to
    // another asset or record must update them first.
    std::string _file;
    std::string _record;
    // Object names claimed so far, across all kinds of design.
    std::set<std::string> _names;
    std::set<std::string> _unbound;
};

CardBundle CardBundle::Load(const std::filesystem::path& folder, const AbilityRegistry& registry,
                            eAbilityBinding binding) {
    // Filled in place and returned only on success; an exception destroys it, so the caller never
    // receives a partial bundle.
    CardBundle bundle;
    CardBundleLoader(bundle, registry, binding).LoadFolder(folder);
    return bundle;
}

CardBundle CardBundle::FromAssets(const std::string& bundleName, const AssetReader& read,
                                  const AbilityRegistry& registry, eAbilityBinding binding) {
    CardBundle bundle;
    CardBundleLoader(bundle, registry, binding).LoadAssets(bundleName, read);
    return bundle;
}

// Narrows the result of BasicRepository, so an unknown name throws there, while a catalogue that
// exists without the base tables throws here.
std::shared_ptr<const ComponentRepository> CardBundle::Repository(const std::string& assetName) const {
    auto base = std::dynamic_pointer_cast<const ComponentRepository>(BasicRepository(assetName));
    if (!base) throw CardDataError("catalogue " + assetName + " has no Fertile Soil or starting cards");
    return base;
}

std::shared_ptr<const BasicComponentRepository> CardBundle::BasicRepository(
    const std::string& assetName) const {
    auto it = _repositories.find(assetName);
    if (it == _repositories.end()) throw CardDataError("no catalogue named " + assetName + " in the bundle");
    return it->second;
}

// Names come out in sorted order, since the catalogues are kept in a std::map, and not in the
// order of the JSON text.
std::vector<std::string> CardBundle::RepositoryNames() const {
    std::vector<std::string> out;
    for (const auto& [name, repo] : _repositories) out.push_back(name);
    return out;
}

// Also finds leader sides, which share this map. Absence is a null result here, whereas the
// catalogue lookups above throw.
AdvancementDataPtr CardBundle::FindAdvancement(const std::string& objectName) const {
    auto it = _advByName.find(objectName);
    return it == _advByName.end() ? nullptr : it->second;
}

TarnCardDataPtr CardBundle::FindTarnCard(const std::string& objectName) const {
    auto it = _tarnByName.find(objectName);
    return it == _tarnByName.end() ? nullptr : it->second;
}

AmuletDataPtr CardBundle::FindAmulet(const std::string& objectName) const {
    auto it = _amuletByName.find(objectName);
    return it == _amuletByName.end() ? nullptr : it->second;
}

}  // namespace kt
