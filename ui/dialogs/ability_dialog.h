#pragma once
// The ability choice of a pressed field card: the card, flown out of its place on the board
// (board_card_places.h) and enlarged over the dimmed board, and, beside
// it, one row per thing it carries that can be played — each sleeved Advancement's ability, the
// card's vertical ability and a lent (temporary) ability. Rows that can be used now are lit and
// pressable; the player picks one and activates it, upgrades the card's leader (Harvest only,
// within the purchase limit and when it can be paid), or backs out.
//
// The answer names what to play; the caller turns it into the game action. The dialog writes no
// game state: the upgraded-leader preview is the preview entry's own turned picture.
//
// The pad walks the usable rows top to bottom, then the upgrade key (when it is on), then exit
// and activate; submit presses what it is on. It starts on the row chosen for the player, if any.

#include "ui/dialogs/leader_dialog.h"  // first: rules before Qt
#include "ui/dialogs/board_card_flight.h"
#include "ui/dialogs/pad_navigation.h"
#include "ui/dialogs/typed_answer.h"

#include <QStringList>

namespace kt {

// What the player chose. For a lent ability the Advancement id is null and hasTempAbility set;
// for the upgrade it is the leader's id.
struct AbilityChoice {
    enum class Kind { Ability, UpgradeLeader };
    Kind kind = Kind::Ability;
    int32_t advancementId = kNullCardId;
    bool vertical = false;
    bool hasTempAbility = false;
    bool operator==(const AbilityChoice&) const = default;
};

class KTSelectAdvancementDialogRoot;

// One row of the list: an Advancement's own ability, the vertical ability or the lent ability.
class AbilityOption : public QObject {
    Q_OBJECT
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool usable READ usable NOTIFY changed)
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(bool leader READ leader NOTIFY changed)
public:
    enum Kind { Inline = 0, Vertical = 1, Lent = 2 };
    AbilityOption(Kind kind, KTSelectAdvancementDialogRoot* dialog);

    void Set(int32_t advancementId, QString name, QString text, bool usable, bool leader = false);
    void SetSelected(bool selected);
    // A press asks the dialog to choose the row; one that cannot be used now changes nothing.
    Q_INVOKABLE void OnPressed();

    int kind() const { return _kind; }
    int32_t AdvancementId() const { return _advancementId; }
    QString name() const { return _name; }
    QString text() const { return _text; }
    bool usable() const { return _usable; }
    bool selected() const { return _selected; }
    bool leader() const { return _leader; }

signals:
    void changed();

private:
    Kind _kind;
    KTSelectAdvancementDialogRoot* _dialog;
    int32_t _advancementId = kNullCardId;
    QString _name, _text;
    bool _usable = false, _selected = false, _leader = false;
};

class KTSelectAdvancementDialogRoot : public DecisionDialogRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* card READ cardObject CONSTANT)
    // The enlarged card's way out of the board and back (0.4 s out after the fade, 0.2 s back).
    Q_PROPERTY(QObject* cardPath READ cardPathObject CONSTANT)
    Q_PROPERTY(QObject* options READ optionsModel CONSTANT)
    Q_PROPERTY(QObject* preview READ previewObject CONSTANT)
    Q_PROPERTY(bool activateInteractable READ ActivateInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(bool upgradeShown READ UpgradeShown NOTIFY buttonsChanged)
    Q_PROPERTY(bool upgradeInteractable READ UpgradeInteractable NOTIFY buttonsChanged)
    Q_PROPERTY(bool previewShown READ PreviewShown NOTIFY buttonsChanged)
    Q_PROPERTY(QString upgradeCaption READ upgradeCaption NOTIFY buttonsChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString activateText READ activateText CONSTANT)
    Q_PROPERTY(QString upgradeText READ upgradeText CONSTANT)
    Q_PROPERTY(QString exitText READ exitText CONSTANT)
    Q_PROPERTY(QString upgradeOfferText READ upgradeOfferText CONSTANT)
    Q_PROPERTY(QStringList kindText READ kindText CONSTANT)
    // The pad's cursor once the pad is used: a row, or a key (kExitKey, kUpgradeKey, kActivateKey).
    Q_PROPERTY(QObject* padOption READ padOption NOTIFY padChanged)
    Q_PROPERTY(int padKey READ padKey NOTIFY padChanged)
public:
    enum PadKey { kExitKey = 0, kUpgradeKey = 1, kActivateKey = 2 };
    KTSelectAdvancementDialogRoot(const DecisionDialogServices& services, QQuickItem* parent);
    ~KTSelectAdvancementDialogRoot() override;

    static constexpr double kCardOutSeconds = 0.4, kCardBackSeconds = 0.2;
    // Where the board draws its field cards (the board's; none: the card rises from below).
    void SetBoardCardPlaces(std::weak_ptr<IBoardCardPlaces> places) { _places = std::move(places); }
    // Opens for the seat's pressed field card. Refused ("cancelled" at once, logged) for a seat
    // or card not in the game.
    void Open(int playerIdx, int32_t cardId, GameState& gameState, TypedAnswerCallback<AbilityChoice> callback = {});

    // A row pressed: chosen when it can be used now, else only a click.
    void Choose(AbilityOption* option);
    Q_INVOKABLE void OnActivatePressed();
    // Answers the upgrade once the dialog has closed.
    Q_INVOKABLE void OnUpgradePressed();
    Q_INVOKABLE void OnCancelPressed() override;
    void CloseCancelled() override;

    DiscardCardEntry* Card() const { return _card; }
    LeaderSelectEntry* Preview() const { return _preview; }
    std::vector<AbilityOption*> Options() const;
    AbilityOption* Selected() const { return _selected; }
    bool ActivateInteractable() const { return _activate; }
    bool UpgradeShown() const { return _upgradeShown; }
    bool UpgradeInteractable() const { return _upgrade; }
    bool PreviewShown() const { return _previewShown; }
    QString upgradeCaption() const { return _upgradeCaption; }

    QObject* cardObject() const { return _card; }
    BoardCardFlight* CardPath() const { return _path; }
    QObject* cardPathObject() const { return _path; }
    QObject* optionsModel() const { return _optionsModel; }
    QObject* previewObject() const { return _preview; }
    QString titleText() const { return Text(QStringLiteral("ui_title_use_ability")); }
    QString activateText() const { return Text(QStringLiteral("ui_button_activate")); }
    QString upgradeText() const { return Text(QStringLiteral("ui_button_upgrade_leader")); }
    QString exitText() const { return Text(QStringLiteral("ui_common_cancel")); }
    QString upgradeOfferText() const { return Text(QStringLiteral("ui_upgrade_leader_offer")); }
    // The label of each row kind (AbilityOption::Kind): an Advancement's own, the card's, lent;
    // then the label of a leader's row.
    QStringList kindText() const {
        return {Text(QStringLiteral("ui_ability_kind_inline")), Text(QStringLiteral("ui_ability_kind_vertical")),
                Text(QStringLiteral("ui_ability_kind_lent")), Text(QStringLiteral("ui_ability_kind_leader"))};
    }

    PadNavigator& Pad() { return _pad; }
    QObject* padOption() const { return _pad.Shown() ? _pad.Item() : nullptr; }
    int padKey() const { return _pad.Shown() ? _pad.Key() : -1; }

signals:
    void buttonsChanged();
    void padChanged();

protected:
    Routine ShowRoutine() override;
    Routine HideRoutine() override;
    void AfterHidden() override;
    PadNavigator* DialogPad() override { return &_pad; }

private:
    void BuildOptions(Player& player, GameState& gameState);
    void OfferUpgrade(Player& player, GameState& gameState);
    void Preselect();
    void SetButtons(bool activate, bool upgrade);
    void Clear();
    void AnswerUpgrade();
    static Routine UpgradeAnswered(QPointer<KTSelectAdvancementDialogRoot> self, int run);
    PadRows BuildPadRows();

    DiscardCardEntry* _card;
    BoardCardFlight* _path;
    std::weak_ptr<IBoardCardPlaces> _places;
    LeaderSelectEntry* _preview;
    ObjectListModel* _optionsModel;
    std::vector<AbilityOption*> _inline;  // pooled: one per Advancement of the card
    AbilityOption* _vertical;
    AbilityOption* _lent;
    std::size_t _inlineShown = 0;
    bool _verticalShown = false, _lentShown = false;
    AbilityOption* _selected = nullptr;
    TypedAnswer<AbilityChoice> _typed;
    bool _activate = false, _upgrade = false, _upgradeShown = false, _previewShown = false;
    bool _upgradeChosen = false;
    int _runs = 0;
    int32_t _leaderId = kNullCardId;
    QString _upgradeCaption;
    PadNavigator _pad{[this] { return BuildPadRows(); }, [this] { emit padChanged(); }};
};

}  // namespace kt
