#pragma once
// The product sets of the collection: the base game and the expansion sets, their colours, the
// list of My Collection (base game first, then the expansions in their fixed order), the
// information panel's texts, and the expansion news carousel's pages. No Qt: the screens of
// ui/collection bind to these models.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The product sets; the deck browser handles the first four.
enum class DLCs : int32_t { None = 0, Starwick = 1, Briarmoor = 2, Skyloom = 3, Ashfold = 4, Duskmere = 5, Orrisdell = 6 };

// "None", "Starwick", ... ; "" for a value outside the enumeration.
std::string_view DLCName(DLCs dlc);
// The member of that name ("Starwick"), none for any other text (the base game's name included).
std::optional<DLCs> DLCFromName(std::string_view name);

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The highlight behind a list entry and the frame of the information panel and news pages.
inline constexpr Rgba kHighlightNone{0, 0, 0, 0};
inline constexpr Rgba kHighlightDefault{255, 190, 0, 45};
inline constexpr Rgba kHighlightStarwick{85, 50, 115, 45};
inline constexpr Rgba kHighlightBriarmoor{170, 20, 20, 45};
inline constexpr Rgba kHighlightSkyloom{0, 128, 180, 45};
inline constexpr Rgba kBorderDefault{255, 190, 0, 255};
inline constexpr Rgba kBorderStarwick{85, 50, 115, 255};
inline constexpr Rgba kBorderBriarmoor{170, 20, 20, 255};
inline constexpr Rgba kBorderSkyloom{0, 128, 180, 255};

// By the entry's name: the set's colour, the default gold for the base game and any other name.
Rgba HighlightColourOf(std::string_view productName);
Rgba BorderColourOf(DLCs dlc);

// One entry of the collection list and of the news carousel.
struct ProductInfo {
    std::string Id;    // two entries are the same when their ids are equal
    std::string Name;  // "Kessa Tarn" for the base game, else the set's member name
    bool IsBaseGame = false;
    // The set the entry browses: None for the base game.
    DLCs Set() const;
};

inline constexpr const char* kBaseGameName = "Kessa Tarn";
inline constexpr const char* kBaseGameProductId = "kessatarn";
ProductInfo BaseGameProduct();
// Starwick, Briarmoor, Skyloom, in that order.
std::vector<ProductInfo> ExpansionProducts();

std::string ProductTitleKey(const ProductInfo& product);  // "expansion_name_" + name

// What the information panel shows for an entry. A set outside the four keeps the title and
// description it had (`keepTexts`) with the default art and border.
struct ProductPanel {
    DLCs Set = DLCs::None;
    std::string TitleKey, DescriptionKey;
    bool KeepTexts = false;
    std::string Art;  // "default", "starwick", "briarmoor", "skyloom"
    Rgba Border = kBorderDefault;
};
ProductPanel PanelFor(const ProductInfo& product);

// The list of My Collection: the base game first, then the given entries in order.
class ProductList {
public:
    struct Item {
        ProductInfo Product;
        bool Selected = false;
        Rgba Highlight = kHighlightNone;  // the colour the highlight shows (or tweens to)
    };
    void SetProducts(const std::vector<ProductInfo>& expansions);
    // Marks exactly the items with that entry's id selected; the others lose their highlight.
    void SetSelectedProduct(const ProductInfo& product);
    // The first selected item's entry, else the base game's.
    const ProductInfo& CurrentlySelected() const;
    // Pointer over an item lights it; leaving clears it unless it is selected.
    void Hover(std::size_t index, bool entered);
    const std::vector<Item>& Items() const { return _items; }
    int IndexOf(const ProductInfo& product) const;

private:
    ProductInfo _base = BaseGameProduct();
    std::vector<Item> _items;
};

// The title screen's news carousel: one page per expansion set, with its dots. Closing it is
// final for the run: `sessionClosed` is the run's flag, owned by whoever owns the title screen.
class NewsCarousel {
public:
    using Warn = std::function<void(const std::string&)>;
    explicit NewsCarousel(bool& sessionClosed, Warn warn = {}) : _closed(sessionClosed), _warn(std::move(warn)) {}

    struct Page {
        ProductInfo Product;
        DLCs Set = DLCs::None;
        std::string TitleKey;
        std::string Art;
        Rgba Border = kBorderDefault;
    };
    // Adds a page for every entry whose name no page shows yet (pages stay across calls) and
    // shows page 0. False (and the carousel disabled) when the news was closed in this run or
    // there is no page.
    bool Init(const std::vector<ProductInfo>& entries);
    // Shows a page; one out of range is warned about and page 0 is shown instead. The shown page.
    std::size_t ViewPage(int pageIdx);
    // The page the scroll view came to by a swipe.
    void OnViewedPageChanged(int pageIdx);
    // The exit button: sets the run's flag; true when this press starts the slide (the first).
    bool Close();
    // After the exit slide: the carousel is off.
    void Disable() { _enabled = false; }
    // Off while a dialog is open over the title screen.
    void SetNavigationEnabled(bool enabled) { _navigationEnabled = enabled; }

    bool Enabled() const { return _enabled; }
    bool NavigationEnabled() const { return _navigationEnabled; }
    bool Scrollable() const { return _pages.size() > 1; }
    std::size_t CurrentPage() const { return _current; }
    const std::vector<Page>& Pages() const { return _pages; }
    // Whether page i's browse button takes part in navigation (the current page's only).
    bool BrowseNavigable(std::size_t i) const { return _navigationEnabled && i == _current; }
    bool ExitInteractable() const { return _navigationEnabled; }

private:
    bool& _closed;
    Warn _warn;
    std::vector<Page> _pages;
    std::size_t _current = 0;
    bool _enabled = false;
    bool _hidden = false;
    bool _navigationEnabled = true;
};

}  // namespace kt
