// The lesson walk: one lesson of the tutorial played in the program's window as a new player
// plays it. Each message is read and its box pressed; where a message asks for a move the walk
// makes it on the board by the mouse (the pass and push keys, a drag from the market onto a field
// card, a press on a Tarn card and its zoom's purchase key, the HUD's section keys, the leader's
// field card, the amulet's token and its dialog); where the lesson leaves the player free the
// walk ends the phase. The lesson ends at its end-of-lesson choice, which goes back to the menus.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "controller/game_controller.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "tutorial/completion.h"
#include "tutorial/lesson_moves.h"
#include "ui/delegate/ui_delegate.h"

#include "app/tools/front_end_walk.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/front_end.h"
#include "app/game_mode.h"
#include "app/general_dialogs.h"
#include "app/game_scene.h"
#include "app/settings_dialogs.h"
#include "app/title.h"
#include "social/kt_achievement.h"
#include "ui/board/anim/scene_item_places.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/tarns_scene.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/cards/market/market_cards.h"
#include "ui/delegate/tools/screen_items.h"
#include "ui/framework/curtains.h"
#include "ui/host/host.h"
#include "ui/tutorial/tutorial_overlay.h"

namespace kt {

namespace {

// Seconds a new player takes to read a message before pressing it, and between two moves.
constexpr double kReadSeconds = 1.0;
constexpr double kMoveSeconds = 1.5;
// Seconds of a free phase before the player ends it.
constexpr double kFreeSeconds = 2.5;
// Frames between two steps of a drag.
constexpr int32_t kDragFrames = 4;

std::string LowerName(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The chooser's key of each lesson, and the expansion chooser's; Advancements 1 and 2 have none
// (they follow Basics and Spoiling).
struct LessonEntry {
    TutorialType lesson;
    const char* key;
    bool expansion;
};
constexpr LessonEntry kLessonKeys[] = {
    {TutorialType::BASICS, "basicsButton", false},
    {TutorialType::SPOILING, "spoilingButton", false},
    {TutorialType::TARNS, "tarnsButton", false},
    {TutorialType::WINNING, "winningButton", false},
    {TutorialType::BRMR_LEADERS, "leadersButton", true},
    {TutorialType::BRMR_ECLIPSABLE_CARDS, "eclipsableButton", true},
    {TutorialType::SKLM_AMULETS, "amuletsButton", true},
};

// The innermost item on screen that draws a board widget (a field card's own picture, not the
// column its row gives it), and its centre in the window.
std::optional<QPointF> DrawnCentre(QQuickItem* root, const QObject* widget) {
    if (!root || !widget || !root->window()) return std::nullopt;
    QQuickItem* drawn = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (ItemDraws(item, widget)) drawn = item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(root);
    if (!drawn || drawn->width() <= 0 || drawn->height() <= 0) return std::nullopt;
    const QPointF c = drawn->mapToScene(QPointF(drawn->width() / 2, drawn->height() / 2));
    if (!QRectF(QPointF(), root->window()->size()).contains(c)) return std::nullopt;
    return c;
}

QQuickItem* Key(QQuickItem* root, const char* name) { return board_tools::FindPressable(root, QLatin1String(name)); }

bool CarriesNamed(const GameState& gs, CardRef card, const char* name) {
    for (const Advancement* a : gs.GetCardIndex().Get(card.ID).Advancements())
        if (a && LowerName(a->Data().Name) == LowerName(name)) return true;
    return false;
}

}  // namespace

// What the walk has seen of the lesson and the move under way.
struct FrontEndWalk::LessonReading {
    int last = -1;
    double shownAt = -1;
    int pressedFor = -1;
    double pressedAt = -1;
    std::vector<int> seen;
    int movedFor = -1;
    int moves = 0;
    double movedAt = -1;
    double freeSince = -1;
    int32_t freeTurn = -1;
    // The drag from the market: its stage (-1: none), where the pointer is and where it goes.
    int dragStage = -1;
    int dragWait = 0;
    QPointF at, to;
    bool choiceMade = false;
    bool completionChecked = false;
};

TutorialType FrontEndWalk::WalkedLesson() const {
    const int n = _options.Lesson;
    return n >= 1 && n <= 9 ? static_cast<TutorialType>(n) : TutorialType::BASICS;
}

void FrontEndWalk::AddLessonStartSteps() {
    const TutorialType lesson = WalkedLesson();
    const auto* entry = std::find_if(std::begin(kLessonKeys), std::end(kLessonKeys),
                                     [lesson](const LessonEntry& e) { return e.lesson == lesson; });
    auto boardUp = [this, lesson] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        return game && game->IsBoardMounted() && game->Params().Tutorial == lesson && !_context()->curtains->Transitioning();
    };
    if (entry == std::end(kLessonKeys)) {
        // No key of its own: started as the lesson before it starts it.
        Add("lesson " + std::to_string(_options.Lesson) + ", which follows another, started", [this, lesson, boardUp] {
            FrontEnd* c = _context();
            if (boardUp()) return Outcome::Done;
            if (!Find("gameScene") && !c->curtains->Transitioning())
                c->curtains->ChangeSceneT(KTGameSceneRoot::RootName(), QVariant::fromValue(LessonParams(*c, lesson)));
            return Outcome::Waiting;
        });
    } else {
        AddPlaySteps();
        AddPress("Learn to play", [this] { return Find("gameModeMenu"); }, "tutorialButton", [this] {
            auto* chooser = qobject_cast<KTTutorialSelectDialogRoot*>(Find("tutorialChooser"));
            return chooser && chooser->IsShown() && chooser->Panel() && chooser->Panel()->opacity() > 0.999;
        });
        if (entry->expansion) {
            AddPress("the expansions' lessons", [this] { return Find("tutorialChooser"); }, "expansionTutorialsButton", [this] {
                QQuickItem* chooser = Find("tutorialExpansionsChooser");
                return chooser && board_tools::FindPressable(chooser, QStringLiteral("leadersButton"));
            });
        }
        const char* from = entry->expansion ? "tutorialExpansionsChooser" : "tutorialChooser";
        AddPress(std::string("the lesson's key (") + entry->key + ")", [this, from] { return Find(from); }, entry->key, boardUp);
    }
    Add("the lesson's game", [this, lesson] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        if (!game || !game->Params().Config) return Fail("no game");
        if (game->Params().Tutorial != lesson) return Fail("not lesson " + std::to_string(_options.Lesson));
        if (game->Params().Config->Seed != -1877137619) return Fail("seed " + std::to_string(game->Params().Config->Seed));
        Note("seed " + std::to_string(game->Params().Config->Seed) + ", " +
             std::to_string(game->Params().Config->Players.size()) + " seats");
        return Outcome::Done;
    });
}

// The lesson read to its end: each message pressed once it has been read, each move a message
// asks for made on the board, free phases ended, the end-of-lesson choice answered.
void FrontEndWalk::AddLessonSteps() {
    auto reading = std::make_shared<LessonReading>();
    _lessonStart = Seconds();
    Add("the lesson's messages, to its end", [this, reading] {
        auto* game = qobject_cast<KTGameSceneRoot*>(Find("gameScene"));
        auto* overlay = qobject_cast<TutorialOverlay*>(Find("tutorialOverlay"));
        FrontEnd* c = _context();
        if (reading->choiceMade || (!game && !reading->seen.empty())) {
            // Back in the menus (Winning goes there by itself, without a choice): the lesson is over.
            if (game || c->curtains->Transitioning()) return Outcome::Waiting;
            if (!reading->completionChecked && !LessonStoredDone(*reading)) return Outcome::Failed;
            std::string seen;
            for (int m : reading->seen) seen += " " + std::to_string(m);
            Note("messages read:" + seen);
            Note(std::to_string(reading->seen.size()) + " messages in " + std::to_string(static_cast<int>(Seconds() - _lessonStart)) + " s");
            const bool phone = _host.variant() == PlatformVariant::Phone;
            if (reading->seen != ExpectedLessonMessages(WalkedLesson(), phone))
                return Fail(std::string("not the messages the lesson shows in the ") + (phone ? "phone's" : "desktop") + " layout");
            return Outcome::Done;
        }
        if (!game || !overlay || !game->Delegate() || !game->Delegate()->IsMounted()) return Outcome::Waiting;
        if (game->Runner() && game->Runner()->Controller()) {
            const int32_t played = game->Runner()->Controller()->ActionLog().Size();
            if (played != _actionsSeen) {
                _actionsSeen = played;
                _lastAction = Seconds();
            }
        }
        if (Seconds() - _lastAction > _options.StallSeconds)
            return Fail("the lesson stood still at message " + std::to_string(reading->last) + ": " + StallReport(*game));
        if (reading->dragStage >= 0) {
            if (--reading->dragWait > 0) return Outcome::Waiting;
            StepLessonDrag(*reading);
            return Outcome::Waiting;
        }
        if (overlay->ChoiceShown()) return AnswerLessonChoice(*overlay, *reading);
        // A question of the program's stands over the lesson (its overlay aside): answered first.
        if (overlay->Held()) {
            if (_cooldown > 0) {
                --_cooldown;
            } else if (AnswerDialog(*game)) {
                Note("answered the board's question at message " + std::to_string(reading->last));
            }
            return Outcome::Waiting;
        }
        const int n = overlay->MessageShown() ? overlay->MessageNumber() : -1;
        if (n >= 0 && n != reading->last) {
            reading->last = n;
            reading->shownAt = Seconds();
            reading->seen.push_back(n);
            Progressed();
            return Outcome::Waiting;
        }
        // The text fades in and the box moves: a new player reads it first.
        if (n >= 0 && Seconds() - reading->shownAt < kReadSeconds) return Outcome::Waiting;
        if (n >= 0 && overlay->ContinueShown()) {
            if (reading->pressedFor == n && Seconds() - reading->pressedAt < 4) return Outcome::Waiting;
            if (reading->pressedFor != n) LessonPicture(n);
            Click(FindItem(overlay, QStringLiteral("messageBox")));
            reading->pressedFor = n;
            reading->pressedAt = Seconds();
            return Outcome::Waiting;
        }
        if (reading->movedFor >= 0 && Seconds() - reading->movedAt < kMoveSeconds) return Outcome::Waiting;
        const LessonAsk ask = LessonMoveFor(n);
        const int wanted = ask.Move == LessonMove::PushTwiceThenPass                                 ? 3
                           : ask.Move == LessonMove::Evoke || ask.Move == LessonMove::UpgradeLeader ? 2
                                                                                                     : 1;
        if (ask.Move != LessonMove::None && (reading->movedFor != n || reading->moves < wanted)) {
            if (reading->movedFor != n) {
                LessonPicture(n);
                reading->movedFor = n;
                reading->moves = 0;
            }
            if (MakeLessonMove(*game, ask, *reading)) {
                ++reading->moves;
                reading->movedAt = Seconds();
            }
            return Outcome::Waiting;
        }
        // Nothing asked: the board's own questions answered, a free phase ended after a while.
        if (_cooldown > 0) {
            --_cooldown;
            return Outcome::Waiting;
        }
        const int32_t answered = _answered;
        if (!AmuletOpen(*game) && AnswerDialog(*game)) {
            if (_answered != answered) Note("answered the board's question at message " + std::to_string(reading->last));
            return Outcome::Waiting;
        }
        EndFreePhase(*game, *reading);
        return Outcome::Waiting;
    }, true);
}

FrontEndWalk::Outcome FrontEndWalk::AnswerLessonChoice(TutorialOverlay& overlay, LessonReading& reading) {
    if (Seconds() - reading.shownAt < kReadSeconds) return Outcome::Waiting;
    const TutorialType lesson = WalkedLesson();
    // The Tarn cards lesson goes on into Winning through its choice; every other choice ends it.
    const bool goOn = lesson == TutorialType::TARNS &&
                      std::find(reading.seen.begin(), reading.seen.end(), 92) == reading.seen.end();
    if (!goOn && !reading.completionChecked) {
        LessonPicture(1000);
        if (!LessonStoredDone(reading)) return Outcome::Failed;
    }
    if (QQuickItem* key = board_tools::FindPressable(&overlay, goOn ? QStringLiteral("nextButton") : QStringLiteral("titleButton"))) {
        Click(key);
        reading.shownAt = Seconds();
        if (!goOn) reading.choiceMade = true;
    }
    return Outcome::Waiting;
}

bool FrontEndWalk::LessonStoredDone(LessonReading& reading) {
    reading.completionChecked = true;
    const TutorialType lesson = WalkedLesson();
    std::vector<TutorialType> done = {lesson};
    if (lesson == TutorialType::TARNS) done.push_back(TutorialType::WINNING);
    for (TutorialType t : done)
        if (!IsTutorialComplete(*_context()->prefs, TutorialCompletionKey(t))) {
            Fail("the lesson ended without storing " + TutorialCompletionKey(t) + " as done");
            return false;
        }
    Note("the lesson's end; stored as done");
    return true;
}

bool FrontEndWalk::AmuletOpen(KTGameSceneRoot& game) const {
    auto* amulet = qobject_cast<QQuickItem*>(game.Delegate()->SceneRootOf(BoardScene::Amulet));
    return amulet && amulet->property("open").toBool();
}

bool FrontEndWalk::MakeLessonMove(KTGameSceneRoot& game, const LessonAsk& ask, LessonReading& reading) {
    GameState* gs = game.Runner() ? game.Runner()->State().get() : nullptr;
    UIDelegate& board = *game.Delegate();
    auto* area = qobject_cast<QQuickItem*>(board.SceneRootOf(BoardScene::PlayerArea));
    KTPlayerAreaSceneRoot* pa = board.GetPlayerAreaSceneRoot();
    PlayerHUD* hud = pa ? pa->GetPlayerHUD(0) : nullptr;
    if (!gs || !area || !hud) return false;
    QQuickItem* canvas = _host.window() ? _host.window()->contentItem() : nullptr;
    auto press = [this](QQuickItem* key) {
        if (!key || !Click(key)) return false;
        Note("pressed " + key->objectName().toStdString());
        return true;
    };
    auto pressAt = [this](std::optional<QPointF> at) {
        if (!at || !_host.window()) return false;
        QTest::mouseClick(_host.window(), Qt::LeftButton, Qt::NoModifier, at->toPoint());
        Note("pressed at " + std::to_string(static_cast<int>(at->x())) + "," + std::to_string(static_cast<int>(at->y())));
        return true;
    };
    auto pass = [&] {
        return press(Key(area, "nextPhaseButton")) || press(Key(area, "endTurnButton"));
    };
    const bool ourTurn = gs->Turn.PlayerIdx == 0;
    switch (ask.Move) {
        case LessonMove::Pass: return ourTurn && pass();
        case LessonMove::Push: return ourTurn && press(Key(area, "pushButton"));
        case LessonMove::PushTwiceThenPass:
            return ourTurn && (reading.moves < 2 ? press(Key(area, "pushButton")) : pass());
        case LessonMove::ToField: return press(Key(area, "sectionButton0"));
        case LessonMove::ToDiscard: return press(Key(area, "sectionButton2"));
        case LessonMove::Buy: {
            if (!ourTurn || gs->Turn.Phase != Turn::ePhase::Harvest) return false;
            if (!hud->FieldShown()) {
                press(Key(area, "sectionButton0"));  // the field first; the drag on a later frame
                return false;
            }
            KTAdvancementsSceneRoot* market = board.GetAdvancementsSceneRoot();
            if (!market) return false;
            for (CommonsAdvancementCard* card : market->GetAdvancementCards()) {
                if (!card->AdvancementRef || !gs->GetAdvancementIndex().Contains(card->AdvancementRef->ID)) continue;
                if (LowerName(gs->GetAdvancementIndex().Get(card->AdvancementRef->ID).Data().Name) != LowerName(ask.Card)) continue;
                const std::optional<QPointF> from = DrawnCentre(canvas, card);
                if (!from) continue;
                for (CardRef ref : gs->Players[0].Field) {
                    if (ask.Host && !CarriesNamed(*gs, ref, ask.Host)) continue;
                    const std::optional<QPointF> to = DrawnCentre(canvas, hud->GetFieldCard(ref));
                    if (!to) continue;
                    Note(std::string("dragging ") + ask.Card + " onto field card " + std::to_string(ref.ID));
                    reading.at = *from;
                    reading.to = *to;
                    reading.dragStage = 0;
                    reading.dragWait = 0;
                    return true;
                }
            }
            return false;
        }
        case LessonMove::BuyTarn: {
            if (!ourTurn || gs->Turn.Phase != Turn::ePhase::Harvest) return false;
            auto* zoom = qobject_cast<KTTarnInfoDialogRoot*>(board.SceneRootOf(BoardScene::TarnInfo));
            if (zoom && zoom->IsOpen()) {
                if (zoom->IsTransitioning()) return false;
                return press(Key(zoom, "purchaseButton"));
            }
            KTTarnsSceneRoot* market = board.GetTarnsSceneRoot();
            if (!market || reading.moves > 0) return false;
            for (CommonsTarnCard* card : market->GetTarnCards())
                if (const TarnCard* tarn = card->Tarn(); tarn && LowerName(tarn->Data().Name) == LowerName(ask.Card)) {
                    if (!pressAt(DrawnCentre(canvas, card))) continue;
                    // The zoom's purchase key is the move; the press that opened it is not.
                    --reading.moves;
                    return true;
                }
            return false;
        }
        case LessonMove::UpgradeLeader: {
            if (!ourTurn) return false;
            // The card first, then the upgrade key of the ability dialog it opens.
            if (reading.moves > 0) return press(Key(canvas, "upgradeButton"));
            for (CardRef ref : gs->Players[0].Field)
                for (const Advancement* a : gs->GetCardIndex().Get(ref.ID).Advancements())
                    if (a && a->IsLeader()) return pressAt(DrawnCentre(canvas, hud->GetFieldCard(ref)));
            return false;
        }
        case LessonMove::OpenAmulet: return press(Key(area, "manaToken"));
        case LessonMove::CloseAmulet: {
            auto* amulet = qobject_cast<QQuickItem*>(board.SceneRootOf(BoardScene::Amulet));
            if (!amulet || !AmuletOpen(game)) return false;
            // A press beside the amulet puts it away.
            return pressAt(amulet->mapToScene(QPointF(amulet->width() * 0.05, amulet->height() * 0.5)));
        }
        case LessonMove::Evoke: {
            if (!ourTurn) return false;
            if (!AmuletOpen(game)) return reading.moves == 0 && press(Key(area, "manaToken"));
            auto* amulet = qobject_cast<QQuickItem*>(board.SceneRootOf(BoardScene::Amulet));
            return reading.moves > 0 && press(Key(amulet, "evokeButton"));
        }
        case LessonMove::None: return false;
    }
    return false;
}

// The drag, a step every few frames, as a hand makes it: press on the market card, lift it off,
// move onto the field card and let go there.
void FrontEndWalk::StepLessonDrag(LessonReading& reading) {
    QQuickWindow* window = _host.window();
    if (!window) return;
    reading.dragWait = kDragFrames;
    switch (reading.dragStage++) {
        case 0: QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, reading.at.toPoint()); return;
        case 1:
        case 2:
            reading.at += QPointF(0, -40);
            QTest::mouseMove(window, reading.at.toPoint());
            return;
        case 3:
            reading.at = (reading.at + reading.to) / 2;
            QTest::mouseMove(window, reading.at.toPoint());
            return;
        case 4:
            reading.at = reading.to;
            QTest::mouseMove(window, reading.at.toPoint());
            return;
        default:
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, reading.at.toPoint());
            reading.dragStage = -1;
    }
}

// Where the lesson leaves the player free, a new player ends the phase after a while.
void FrontEndWalk::EndFreePhase(KTGameSceneRoot& game, LessonReading& reading) {
    const GameState* gs = game.Runner() ? game.Runner()->State().get() : nullptr;
    if (!gs || gs->Turn.PlayerIdx != 0) {
        reading.freeSince = -1;
        return;
    }
    if (reading.freeSince < 0 || reading.freeTurn != gs->Turn.Num) {
        reading.freeSince = Seconds();
        reading.freeTurn = gs->Turn.Num;
        return;
    }
    if (Seconds() - reading.freeSince < kFreeSeconds || Seconds() - reading.movedAt < kFreeSeconds) return;
    auto* area = qobject_cast<QQuickItem*>(game.Delegate()->SceneRootOf(BoardScene::PlayerArea));
    QQuickItem* key = Key(area, "nextPhaseButton");
    if (!key) key = Key(area, "endTurnButton");
    if (key) Click(key);
    reading.freeSince = Seconds();
}

// The base game's last lesson played after the others (stored as done, the expansions' too): the
// learning achievement is earned as it ends, and the chooser marks every lesson done.
void FrontEndWalk::AddLastLessonSteps() {
    _options.Lesson = static_cast<int32_t>(TutorialType::WINNING);
    Add("every other lesson stored as done", [this] {
        FrontEnd* c = _context();
        if (!c->achievements || !c->achievements->GetAchievement("learning")) return Fail("no learning achievement");
        if (c->achievements->GetAchievement("learning")->currentStateData().IsComplete)
            return Fail("the learning achievement is earned before the last lesson");
        for (const char* key : kTutorialCompletionKeys)
            if (key != TutorialCompletionKey(TutorialType::WINNING)) c->prefs->SetInt(key, 1);
        return Outcome::Done;
    });
    AddLessonStartSteps();
    AddLessonSteps();
    Add("the learning achievement earned", [this] {
        AchievementStateData* learning = _context()->achievements->GetAchievement("learning");
        if (!learning || !learning->currentStateData().IsComplete) return Fail("the learning achievement was not earned");
        return Outcome::Done;
    });
    AddPlaySteps();
    AddPress("Learn to play", [this] { return Find("gameModeMenu"); }, "tutorialButton", [this] {
        auto* chooser = qobject_cast<KTTutorialSelectDialogRoot*>(Find("tutorialChooser"));
        return chooser && chooser->IsShown() && chooser->Panel() && chooser->Panel()->opacity() > 0.999;
    });
    Add("the chooser marks every lesson done", [this] {
        auto* chooser = qobject_cast<KTTutorialSelectDialogRoot*>(Find("tutorialChooser"));
        if (!chooser) return Fail("the chooser has gone");
        const bool marks[] = {chooser->BasicsDone(),   chooser->SpoilingDone(),   chooser->TarnsDone(),
                              chooser->WinningDone(),  chooser->LeadersDone(),    chooser->EclipsableDone(),
                              chooser->AmuletsDone(),  chooser->ExpansionsDone()};
        for (std::size_t i = 0; i < std::size(marks); ++i)
            if (!marks[i]) return Fail("mark " + std::to_string(i + 1) + " of the chooser is not shown");
        // And drawn: the four lessons' keys and the expansions' each show their tick.
        int ticks = 0;
        for (const char* key : {"basicsButton", "spoilingButton", "tarnsButton", "winningButton", "expansionTutorialsButton"})
            if (QQuickItem* k = Key(chooser, key); k && k->property("done").toBool()) ++ticks;
        if (ticks != 5) return Fail(std::to_string(ticks) + " of the chooser's five keys show their tick");
        Note("every lesson marked done");
        return Outcome::Done;
    });
}

void FrontEndWalk::LessonPicture(int message) {
    if (_options.Screenshots.empty() || !_host.window()) return;
    QDir().mkpath(QString::fromStdString(_options.Screenshots));
    const QSize size = _host.window()->size();
    const QString name = message >= 1000 ? QStringLiteral("end") : QStringLiteral("msg%1").arg(message, 3, 10, QLatin1Char('0'));
    const QString path = QString::fromStdString(_options.Screenshots) +
                         QStringLiteral("/lesson%1-%2-%3x%4.png").arg(_options.Lesson).arg(name).arg(size.width()).arg(size.height());
    const QImage image = _host.window()->grabWindow();
    if (image.isNull() || !image.save(path, "PNG")) Note("the picture " + path.toStdString() + " could not be saved");
}

}  // namespace kt
