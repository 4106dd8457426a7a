/*
 * Describes the base game and the expansion sets as list entries, panels and carousel pages, with
 * the name as the link between an entry and its set. DLCFromName turns that name into a DLCs
 * value, from which art and border are chosen; a name without a set ends up as None with the
 * default looks. ProductList keeps selection and highlight per item, so SetProducts has to come
 * before SetSelectedProduct, as refilling drops both. NewsCarousel gathers its pages in Init and
 * shares its closed flag with the owner by reference.
 */
#include "collection/products.h"

#include <array>
#include <utility>

namespace kt {

namespace {
constexpr std::array<std::pair<DLCs, std::string_view>, 7> kNames{{
    {DLCs::None, "None"},
    {DLCs::Starwick, "Starwick"},
    {DLCs::Briarmoor, "Briarmoor"},
    {DLCs::Skyloom, "Skyloom"},
    {DLCs::Ashfold, "Ashfold"},
    {DLCs::Duskmere, "Duskmere"},
    {DLCs::Orrisdell, "Orrisdell"},
}};

std::string ArtOf(DLCs dlc) {
    switch (dlc) {
        case DLCs::Starwick: return "starwick";
        case DLCs::Briarmoor: return "briarmoor";
        case DLCs::Skyloom: return "skyloom";
        default: return "default";
    }
}
}  // namespace

std::string_view DLCName(DLCs dlc) {
    for (const auto& [value, name] : kNames)
        if (value == dlc) return name;
    return {};
}

std::optional<DLCs> DLCFromName(std::string_view name) {
    // None is skipped, so the text "None" gives no set. The comparison is exact: "starwick" finds
    // nothing either.
    for (const auto& [value, n] : kNames)
        if (value != DLCs::None && n == name) return value;
    return std::nullopt;
}

Rgba HighlightColourOf(std::string_view productName) {
    if (productName == "Starwick") return kHighlightStarwick;
    if (productName == "Briarmoor") return kHighlightBriarmoor;
    if (productName == "Skyloom") return kHighlightSkyloom;
    return kHighlightDefault;
}

Rgba BorderColourOf(DLCs dlc) {
    switch (dlc) {
        case DLCs::Starwick: return kBorderStarwick;
        case DLCs::Briarmoor: return kBorderBriarmoor;
        case DLCs::Skyloom: return kBorderSkyloom;
        default: return kBorderDefault;
    }
}

DLCs ProductInfo::Set() const {
    if (IsBaseGame) return DLCs::None;
    // An unknown name also gives None, so this result alone does not tell the base game from an
    // unrecognised entry; IsBaseGame does.
    return DLCFromName(Name).value_or(DLCs::None);
}

ProductInfo BaseGameProduct() {
    ProductInfo p;
    p.Id = kBaseGameProductId;
    p.Name = kBaseGameName;
    p.IsBaseGame = true;
    return p;
}

std::vector<ProductInfo> ExpansionProducts() {
    std::vector<ProductInfo> out;
    for (DLCs dlc : {DLCs::Starwick, DLCs::Briarmoor, DLCs::Skyloom}) {
        const std::string name(DLCName(dlc));
        ProductInfo p;
        p.Id = "expansion." + name;
        p.Name = name;
        out.push_back(std::move(p));
    }
    return out;
}

std::string ProductTitleKey(const ProductInfo& product) { return "expansion_name_" + product.Name; }

ProductPanel PanelFor(const ProductInfo& product) {
    ProductPanel panel;
    if (product.IsBaseGame) {
        panel.TitleKey = "expansion_name_Kessa Tarn";
        panel.DescriptionKey = "expansion_desc_Kessa Tarn";
        return panel;
    }
    const std::optional<DLCs> dlc = DLCFromName(product.Name);
    panel.Set = dlc.value_or(DLCs::None);
    switch (panel.Set) {
        case DLCs::Starwick:
        case DLCs::Briarmoor:
        case DLCs::Skyloom: {
            const std::string name(DLCName(panel.Set));
            panel.TitleKey = "expansion_name_" + name;
            panel.DescriptionKey = "expansion_desc_" + name;
            panel.Art = ArtOf(panel.Set);
            panel.Border = BorderColourOf(panel.Set);
            return panel;
        }
        // "Ashfold" arrives here with Set = Ashfold, an unknown name with Set = None. Both keys
        // stay empty, and KeepTexts tells the reader of the panel not to use them.
        default:
            panel.KeepTexts = true;
            panel.Art = "default";
            return panel;
    }
}

// ---- the list ------------------------------------------------------------------------------

void ProductList::SetProducts(const std::vector<ProductInfo>& expansions) {
    _items.clear();
    const auto add = [this](const ProductInfo& p) {
        Item item;
        item.Product = p;
        _items.push_back(std::move(item));
    };
    add(_base);
    for (const ProductInfo& p : expansions) add(p);
}

void ProductList::SetSelectedProduct(const ProductInfo& product) {
    for (Item& item : _items) {
        item.Selected = item.Product.Id == product.Id;
        item.Highlight = item.Selected ? HighlightColourOf(item.Product.Name) : kHighlightNone;
    }
}

// The reference points into _items or to _base, so one taken from an item dangles after the next
// SetProducts. The fallback applies before a selection and after selecting an id that is not in
// the list.
const ProductInfo& ProductList::CurrentlySelected() const {
    for (const Item& item : _items)
        if (item.Selected) return item.Product;
    return _base;
}

void ProductList::Hover(std::size_t index, bool entered) {
    if (index >= _items.size()) return;
    Item& item = _items[index];
    if (entered)
        item.Highlight = HighlightColourOf(item.Product.Name);
    else if (!item.Selected)
        item.Highlight = kHighlightNone;
}

int ProductList::IndexOf(const ProductInfo& product) const {
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].Product.Id == product.Id) return static_cast<int>(i);
    return -1;
}

// ---- the news ------------------------------------------------------------------------------

bool NewsCarousel::Init(const std::vector<ProductInfo>& entries) {
    // Cleared first so that both early returns leave the carousel off, even if an earlier Init had
    // turned it on.
    _enabled = false;
    if (_closed) return false;
    for (const ProductInfo& entry : entries) {
        bool shown = false;
        // Pages added earlier in this same loop count too, so two entries named "Starwick" give
        // one page even when their ids differ.
        for (const Page& p : _pages) shown = shown || p.Product.Name == entry.Name;
        if (shown) continue;
        Page page;
        page.Product = entry;
        page.TitleKey = ProductTitleKey(entry);
        page.Set = DLCFromName(entry.Name).value_or(DLCs::None);
        page.Art = ArtOf(page.Set);
        page.Border = BorderColourOf(page.Set);
        _pages.push_back(std::move(page));
    }
    // Pages from earlier calls count, so an empty entries list still enables the carousel when
    // pages exist.
    if (_pages.empty()) return false;
    _enabled = true;
    ViewPage(0);
    return true;
}

std::size_t NewsCarousel::ViewPage(int pageIdx) {
    if (pageIdx < 0 || static_cast<std::size_t>(pageIdx) >= _pages.size()) {
        if (_warn) _warn("Requesting view of news page index that is not available");
        pageIdx = 0;
    }
    _current = static_cast<std::size_t>(pageIdx);
    return _current;
}

// Unlike in ViewPage, an index out of range is dropped without a warning and the current page
// stays.
void NewsCarousel::OnViewedPageChanged(int pageIdx) {
    if (pageIdx >= 0 && static_cast<std::size_t>(pageIdx) < _pages.size()) _current = static_cast<std::size_t>(pageIdx);
}

// The shared flag makes later Init calls return false, while _hidden lets only the first press
// report true. _enabled is not touched here; the carousel stays on until Disable is called.
bool NewsCarousel::Close() {
    _closed = true;
    if (_hidden) return false;
    _hidden = true;
    return true;
}

}  // namespace kt
