/*
 * Declares the QObject views that QML binds to for whole cards. The sub-view properties are
 * constant, made in the constructor, while the others follow the card given to an Init. Those
 * others share the one signal changed, so a single emission refreshes their bindings. Services and
 * index are borrowed pointers, and art is borrowed from a pool, so their owners must outlive the
 * view's use of them.
 */
#pragma once
// Whole cards outside a player's deck: an Advancement (or leader) as a full card with art, slot
// tab, yield tab, information panel and vertical ability, and a Tarn card with its spirit cost,
// mana cost, name, text, victory points and level frame. Market cards, zoomed cards and the
// dialogs' cards derive from these.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <QObject>
#include <QPointF>
#include <optional>

#include "rules/tarn_card.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/cards/views/vertical_ability.h"

namespace kt {

class AdvancementCardUI : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* info READ infoObject CONSTANT)
    Q_PROPERTY(QObject* yieldTab READ yieldTabObject CONSTANT)
    Q_PROPERTY(QObject* verticalAbility READ verticalObject CONSTANT)
    Q_PROPERTY(QObject* art READ artObject NOTIFY changed)
    Q_PROPERTY(QString tabImage READ tabImage NOTIFY changed)
    Q_PROPERTY(QPointF slotMarker READ slotMarker NOTIFY changed)
    Q_PROPERTY(double artExpansion READ artExpansion WRITE setArtExpansion NOTIFY changed)
    Q_PROPERTY(bool verticalShown READ verticalShown NOTIFY changed)
    Q_PROPERTY(bool isLeader READ isLeader NOTIFY changed)
    // The kit's frame and name ribbon for the card's kind and level (image addresses).
    Q_PROPERTY(QString framePicture READ framePicture NOTIFY changed)
    Q_PROPERTY(QString ribbonPicture READ ribbonPicture NOTIFY changed)
public:
    // leaderTemplate picks the kinds of information panel and yield tab for the view's whole life,
    // whereas isLeader() follows the card shown.
    AdvancementCardUI(const CardViewServices& services, bool leaderTemplate, QObject* parent);
    ~AdvancementCardUI() override;
    // Init and InitForDeckBrowser call this when a card is already held, so an override runs on
    // re-initialisation too.
    virtual void FreeResources();
    virtual void Init(AdvancementRef adv, GameState& gameState, Player& player);
    virtual void InitForDeckBrowser(AdvancementRef adv, const AdvancementIndex& index, QObject* scrollMask);
    virtual void OnPurchased() {}
    virtual void OnCancelPurchase() {}
    // Expanded (art area of the template's guide, Large art, full rows) or compact.
    void SetCardZoomed(bool zoomed, bool instant);
    // A request only: the ability appears if the card has one with functions, so true can still
    // leave it hidden.
    void SetVerticalAbilityVisible(bool visible);
    void ApplyDiscount(int discount) { _info->ApplyDiscountToCost(discount); }

    // The kt:: is needed because the method hides the type's name inside the class. Returns null
    // before the first Init.
    const kt::Advancement* Advancement() const;
    bool AdvancementHasVerticalAbility() const;
    std::optional<kt::AdvancementRef> AdvancementRef;
    bool IsBeingAnimated = false;
    // Null before the first Init, after FreeResources, and when the art template was not found.
    CardVisuals* Visuals() const { return _cardVisuals; }
    AdvancementInfo* Info() const { return _info; }
    VerticalAbilityUI* Vertical() const { return _vertical; }

    QObject* infoObject() const { return _info; }
    QObject* yieldTabObject() const { return _yieldTab; }
    QObject* verticalObject() const { return _vertical; }
    QObject* artObject() const { return _cardVisuals; }
    QString tabImage() const { return _tabImage; }
    QPointF slotMarker() const { return _slotMarker; }
    double artExpansion() const { return _artExpansion; }
    // The zoom tween reaches this setter through the property name "artExpansion", so renaming the
    // property means changing that string too. It emits on each write, which refreshes the
    // bindings as the zoom runs.
    void setArtExpansion(double e) { _artExpansion = e; emit changed(); }
    bool verticalShown() const { return _verticalShown; }
    bool isLeader() const;
    QString framePicture() const { return _framePicture; }
    QString ribbonPicture() const { return _ribbonPicture; }

signals:
    // NotifyBatch resends parameterless signals whose names end in "hanged"; under another kind of
    // name the bindings would miss changes made during a batch.
    void changed();

private:
    void CommonSetUp(int clan, eSlot slotKey, int glowSeed);
    const CardViewServices* _services;
    AdvancementInfo* _info;
    AdvancementYieldTab* _yieldTab;
    VerticalAbilityUI* _vertical;
    // Parent of the pooled art. A holder of its own lets CreateVisuals find and retire this view's
    // previous art among its children.
    QObject* _container;
    CardVisuals* _cardVisuals = nullptr;
    // Set together with AdvancementRef; one without the other names no card.
    const AdvancementIndex* _index = nullptr;
    QString _tabImage, _framePicture, _ribbonPicture;
    QPointF _slotMarker;
    double _artExpansion = 1;  // 1: the expanded art area, 0: the compact one
    bool _verticalShown = false;
    TweenPtr _zoomTween;
};

// Draw works out texts and flags once per card; the getters return those, apart from the two
// picture addresses, which are built from _level on each read.
class TarnCardUI : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool descriptionShown READ descriptionShown NOTIFY changed)
    Q_PROPERTY(QObject* spiritTokens READ spiritTokensObject CONSTANT)
    Q_PROPERTY(bool manaShown READ manaShown NOTIFY changed)
    Q_PROPERTY(QString manaText READ manaText NOTIFY changed)
    Q_PROPERTY(bool vpShown READ vpShown NOTIFY changed)
    Q_PROPERTY(bool positiveShown READ positiveShown NOTIFY changed)
    Q_PROPERTY(QString positiveText READ positiveText NOTIFY changed)
    Q_PROPERTY(bool negativeShown READ negativeShown NOTIFY changed)
    Q_PROPERTY(QString negativeText READ negativeText NOTIFY changed)
    Q_PROPERTY(QString frameImage READ frameImage NOTIFY changed)
    Q_PROPERTY(int level READ level NOTIFY changed)
    Q_PROPERTY(QString framePicture READ framePicture NOTIFY changed)
    Q_PROPERTY(QString ribbonPicture READ ribbonPicture NOTIFY changed)
    Q_PROPERTY(QObject* art READ artObject NOTIFY changed)
public:
    TarnCardUI(const CardViewServices& services, QObject* parent);
    virtual void FreeResources();
    virtual void Init(TarnCardRef card, GameState& gameState, int clanIdx);
    virtual void InitForDeckBrowser(TarnCardRef card, const TarnCardIndex& index, QObject* scrollMask);
    virtual void OnPurchased() {}
    virtual void OnCancelPurchase() {}
    // Null until a card is given; Draw relies on it not being null.
    const TarnCard* Tarn() const;
    std::optional<kt::TarnCardRef> TarnCardRef;
    CardVisuals* Visuals() const { return _cardVisuals; }
    SpiritTokenList* SpiritTokens() const { return _spiritTokens; }

    QString name() const { return _name; }
    QString description() const { return _description; }
    bool descriptionShown() const { return _descriptionShown; }
    QObject* spiritTokensObject() const { return _spiritTokens; }
    bool manaShown() const { return _manaShown; }
    QString manaText() const { return _manaText; }
    // Covers the whole points area: the positive and negative parts can only show while this is
    // true.
    bool vpShown() const { return _vpShown; }
    bool positiveShown() const { return _positiveShown; }
    QString positiveText() const { return _positiveText; }
    bool negativeShown() const { return _negativeShown; }
    QString negativeText() const { return _negativeText; }
    QString frameImage() const { return _frame; }
    int level() const { return _level; }
    QString framePicture() const { return KitFramePicture("frame", 1, _level); }
    QString ribbonPicture() const { return KitFramePicture("ribbon", 1, _level); }
    QObject* artObject() const { return _cardVisuals; }

signals:
    void changed();

private:
    void Draw();
    const CardViewServices* _services;
    SpiritTokenList* _spiritTokens;
    QObject* _container;
    CardVisuals* _cardVisuals = nullptr;
    const TarnCardIndex* _index = nullptr;
    QString _name, _description, _manaText, _positiveText, _negativeText, _frame;
    bool _descriptionShown = false, _manaShown = false, _vpShown = false, _positiveShown = false, _negativeShown = false;
    // Level 1 until the first Draw, so the picture addresses name a level from the start.
    int _level = 1;
};

}  // namespace kt
