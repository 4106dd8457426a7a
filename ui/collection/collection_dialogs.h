#pragma once
// My Collection (the base game and the three sets, each with its description and its browse
// button), the information dialog of a browser card (the card flown out of its shelf with its
// clarification, or a leader's lore while Left Alt is held), and the title's expansion news.

#include "ui/collection/collection_services.h"  // first: the rules headers before Qt's

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantList>

#include <optional>

#include "engine/routine.h"
#include "ui/framework/dialogs/dialog_root.h"

namespace kt {

class BrowserCard;
class KTDeckBrowserRoot;

QColor ToColor(const Rgba& c);
// The picture of a set's face ("default", "starwick", ...).
QString ArtPicture(const std::string& art);

class KTMyCollectionRoot : public TitleOverlayDialog {
    Q_OBJECT
    // Drawn and taking the pointer: from a show until its hide has ended (the root itself stays
    // active, so that its routines run).
    Q_PROPERTY(bool open READ IsDrawn NOTIFY openChanged)
    // The entries' looks; the list's rows stay (4 of them) while these change.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(int itemCount READ itemCount CONSTANT)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY changed)
    Q_PROPERTY(QString panelDescription READ panelDescription NOTIFY changed)
    Q_PROPERTY(QString panelArt READ panelArt NOTIFY changed)
    Q_PROPERTY(QColor panelBorder READ panelBorder NOTIFY changed)
    Q_PROPERTY(bool browseEnabled READ browseEnabled NOTIFY changed)
    Q_PROPERTY(bool browserLoading READ browserLoading NOTIFY changed)
    Q_PROPERTY(bool shown READ IsShown NOTIFY changed)
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY changed)
    Q_PROPERTY(bool artReady READ artReady NOTIFY changed)
public:
    Q_INVOKABLE QString textOf(const QString& key) const {
        CollectionServices* s = CollectionServicesOf(this);
        return s ? s->Text(key) : key;
    }
    static constexpr double kHiddenOffset = 850;
    explicit KTMyCollectionRoot(QQuickItem* parent = nullptr);
    ~KTMyCollectionRoot() override;

    // The title's entry: the collection on the base game.
    Q_INVOKABLE void Open();
    // Shown on an entry (a second show while shown is ignored).
    void ShowOn(const ProductInfo& product);
    // An entry of the list pressed or reached by the pad.
    Q_INVOKABLE void ViewProductInfo(int index);
    Q_INVOKABLE void Hover(int index, bool entered);
    // The information panel's browse button.
    Q_INVOKABLE void BrowsePressed();
    Q_INVOKABLE void Close();
    // Opens the browser on a set (loaded the first time, then shown at once).
    void BrowseDeck(const ProductInfo& product);

    QVariantList items() const;
    int itemCount() const { return 4; }
    QString panelTitle() const { return _panelTitle; }
    QString panelDescription() const { return _panelDescription; }
    QString panelArt() const { return ArtPicture(_panel.Art); }
    QColor panelBorder() const { return ToColor(_panel.Border); }
    // Off only while a press waits for the browser's scene.
    bool browseEnabled() const { return !(_browserLoading && _pendingBrowse); }
    bool browserLoading() const { return _browserLoading; }
    bool IsShown() const { return _shown; }
    double offset() const { return _offset; }
    bool artReady() const { return _artReady; }
    void setOffset(double o) { _offset = o; emit changed(); }
    bool IsDrawn() const { return _drawn; }
    void SetOpen(bool open) {
        _drawn = open;
        emit openChanged();
    }
    const ProductList& List() const { return _list; }
    const ProductInfo& Current() const { return _current; }
    KTDeckBrowserRoot* Browser() const { return _browser; }

signals:
    void changed();
    void openChanged();

protected:
    void componentComplete() override;
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override { Close(); }

private:
    void SetPanel(const ProductInfo& product);
    // Loads the browser's scene (once), then shows the set asked for meanwhile, if any.
    Routine LoadBrowser();
    ProductList _list;
    ProductInfo _current = BaseGameProduct();
    ProductPanel _panel;
    QString _panelTitle, _panelDescription;
    QPointer<KTDeckBrowserRoot> _browser;
    bool _browserLoading = false;
    std::optional<DLCs> _pendingBrowse;
    bool _drawn = false;
    bool _artReady = false;
    bool _shown = false;
    double _offset = kHiddenOffset;
};

// A browser card's information dialog: a zoomed copy of the card flies out of the shelf to the
// middle and back; beside it the card's clarification (or a leader's lore with Left Alt held).
class KTBrowserCardInfoDialogRoot : public TitleOverlayDialog {
    Q_OBJECT
    // Drawn and taking the pointer: from a show until its hide has ended (the root itself stays
    // active, so that its routines run).
    Q_PROPERTY(bool open READ IsDrawn NOTIFY openChanged)
    Q_PROPERTY(QObject* card READ card NOTIFY changed)
    Q_PROPERTY(int kind READ kind NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool textShown READ textShown NOTIFY changed)
    Q_PROPERTY(bool lore READ lore NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName NOTIFY changed)
    Q_PROPERTY(QRectF from READ from NOTIFY changed)
    Q_PROPERTY(double flight READ flight WRITE setFlight NOTIFY changed)
    Q_PROPERTY(double backdrop READ backdrop WRITE setBackdrop NOTIFY changed)
public:
    Q_INVOKABLE QString textOf(const QString& key) const {
        CollectionServices* s = CollectionServicesOf(this);
        return s ? s->Text(key) : key;
    }
    static constexpr double kShowSeconds = 0.4;
    static constexpr double kHideSeconds = 0.2;
    explicit KTBrowserCardInfoDialogRoot(QQuickItem* parent = nullptr);
    ~KTBrowserCardInfoDialogRoot() override;

    // Opens the dialog for a shelf card (ignored while it flies in or out).
    void ShowCard(KTDeckBrowserRoot& browser, BrowserCard& source, bool loreHeld);
    Q_INVOKABLE void Close();
    // Lets go of the zoomed copy (the browser closing).
    void FreeResources();

    QObject* card() const { return _zoomView; }
    int kind() const { return _kind; }
    QString text() const { return _text; }
    bool textShown() const { return !_text.isEmpty(); }
    bool lore() const { return _lore; }
    QString cardName() const { return _name; }
    QRectF from() const { return _from; }
    double flight() const { return _flight; }
    void setFlight(double f) { _flight = f; emit changed(); }
    double backdrop() const { return _backdrop; }
    void setBackdrop(double b) { _backdrop = b; emit changed(); }
    bool IsDrawn() const { return _drawn; }
    void SetOpen(bool open) {
        _drawn = open;
        emit openChanged();
    }
    bool IsOpen() const { return _open; }
    BrowserCard* Source() const { return _source; }

signals:
    void changed();
    void openChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void OnCancelPressed() override { Close(); }

private:
    QPointer<BrowserCard> _source;
    QPointer<KTDeckBrowserRoot> _browser;
    QObject* _zoomView = nullptr;
    int _kind = 0;
    QString _text, _name;
    bool _lore = false;
    bool _open = false;
    bool _drawn = false;
    QRectF _from;
    double _flight = 0, _backdrop = 0;
};

// The title's news: one page per expansion set with its art in the set's colour and a browse
// button, page dots, swipes, and an exit button that closes it for the rest of the run.
class ExpansionNewsWidget : public QQuickItem, public INewsNavigation {
    Q_OBJECT
    // The pages change only when the carousel is filled (a model reset while a page's button is
    // being pressed would take the button away under the press).
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool navigationEnabled READ navigationEnabled NOTIFY changed)
    Q_PROPERTY(bool scrollable READ scrollable NOTIFY changed)
    Q_PROPERTY(double slide READ slide WRITE setSlide NOTIFY changed)
    Q_PROPERTY(bool artReady READ artReady NOTIFY changed)
public:
    Q_INVOKABLE QString textOf(const QString& key) const {
        CollectionServices* s = CollectionServicesOf(this);
        return s ? s->Text(key) : key;
    }
    explicit ExpansionNewsWidget(QQuickItem* parent = nullptr);

    Q_INVOKABLE void ViewPage(int pageIdx);
    // The dots: the click, then the page.
    Q_INVOKABLE void SelectPage(int pageIdx);
    // The scroll view came to a page by a swipe.
    Q_INVOKABLE void OnViewedPageChanged(int pageIdx);
    Q_INVOKABLE void BrowsePressed(int pageIdx);
    Q_INVOKABLE void HideExpansionNews();
    void EnableButtonNavigation(bool enabled) override;

    QVariantList pages() const;
    int currentPage() const { return _news ? static_cast<int>(_news->CurrentPage()) : 0; }
    bool active() const { return _news && _news->Enabled(); }
    bool navigationEnabled() const { return _news && _news->NavigationEnabled(); }
    bool scrollable() const { return _news && _news->Scrollable(); }
    double slide() const { return _slide; }
    bool artReady() const { return _artReady; }
    int pageCount() const { return _news ? static_cast<int>(_news->Pages().size()) : 0; }
    void setSlide(double s) { _slide = s; emit changed(); }
    const NewsCarousel* News() const { return _news.get(); }

signals:
    void changed();
    void pagesChanged();
    void openChanged();

protected:
    void componentComplete() override;

private:
    Routine HideRoutine();
    Routine PaintArt();
    Routine Browse(ProductInfo product);
    std::unique_ptr<NewsCarousel> _news;
    bool _artReady = false;
    double _slide = 0;  // 0 on screen, 1 slid off to the left
};

}  // namespace kt
