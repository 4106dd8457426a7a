// The offline set-up: the seats, the stored configuration and its refusals, Start, and the
// per-set options dialog.

#include "app/tests/game_flow_fixture.h"  // first: the rules headers before Qt's

#include "controller/set_module.h"
#include "expansions/all_sets/all_sets.h"
#include "foundation/player_prefs.h"
#include "ui/host/scene_registry.h"

namespace kt::testing {
namespace {

std::shared_ptr<GameConfig> TwoSeatConfig() {
    PlayerConfigs seats;
    // Stored in the shuffled playing order: clan 2 plays first.
    seats.push_back(std::make_shared<GamePlayerConfig>(2, ePlayerType::AI, "Moss", AIDifficulty::Expert, false));
    seats.push_back(std::make_shared<GamePlayerConfig>(0, ePlayerType::Human, "Wren", AIDifficulty::Novice, false));
    return std::make_shared<GameConfig>(seats, eGameType::Local, 7, eVPScalar::Extended, GameConfig::CurrentGameConfigVersion,
                                        Expansions::Starwick | Expansions::Skyloom, Expansions::Skyloom, Expansions::Skyloom,
                                        nullptr);
}

// The stored text with one member of the second seat changed.
std::string WithSeatMember(const char* member, Json value) {
    Json j = ParseSaveText(WriteStoredOfflineConfig(*TwoSeatConfig()), "test");
    j["Players"]["$values"][1][member] = std::move(value);
    return DumpSaveText(j);
}

TEST(StoredOfflineConfig, ReadsWhatWasWrittenAndRefusesTheRestWithItsReason) {
    std::string error;
    const auto back = ReadStoredOfflineConfig(WriteStoredOfflineConfig(*TwoSeatConfig()), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Players.size(), 2u);
    EXPECT_EQ(back->Players[0]->ClanIdx, 2);
    EXPECT_EQ(back->EnabledExpansions, Expansions::Starwick | Expansions::Skyloom);

    Json oneSeat = ParseSaveText(WriteStoredOfflineConfig(*TwoSeatConfig()), "test");
    oneSeat["Players"]["$values"].erase(1);
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{ nonsense", ""},
        {"another type", R"({"$type": "Game.CoreLogic.PersistentGameState, KessaTarn"})", ""},
        {"seat 4", WithSeatMember("ClanIdx", 4), "0 to 3"},
        {"seat -1", WithSeatMember("ClanIdx", -1), "0 to 3"},
        {"a clan twice", WithSeatMember("ClanIdx", 2), "twice"},
        {"a seat type not known", WithSeatMember("Type", 7), ""},
        {"one seat", DumpSaveText(oneSeat), "1 seats"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(ReadStoredOfflineConfig(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(GameFlowTest, SeatsCycleAndStartNeedsAPlayerAndASecondSeat) {
    KTGameConfigSceneRoot* setup = OpenSetup();
    ASSERT_TRUE(setup);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(setup->Panel(i)->GetConfigType(), PlayerConfigType::Disabled);
    EXPECT_FALSE(setup->StartEnabled());
    EXPECT_TRUE(setup->StoredConfigProblem().isEmpty());

    struct Step {
        int clicksOn0, clicksOn1, clicksOn2;
        bool startEnabled;
    } steps[] = {
        {2, 0, 0, false},  // one player alone
        {0, 1, 0, true},   // a player and a computer
        {1, 0, 0, false},  // the player's seat off: one computer
        {0, 0, 1, false},  // two computers, no player
        {2, 0, 0, true},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.clicksOn0; ++i) setup->CyclePlayerType(0);
        for (int i = 0; i < s.clicksOn1; ++i) setup->CyclePlayerType(1);
        for (int i = 0; i < s.clicksOn2; ++i) setup->CyclePlayerType(2);
        EXPECT_EQ(setup->StartEnabled(), s.startEnabled);
    }
    // A computer is named for its clan; a player who was a computer stands behind the players.
    EXPECT_EQ(setup->Panel(1)->GetPlayerName(), context->Text("clan_1").toStdString());
    EXPECT_FALSE(setup->Panel(1)->NameEditable());
    setup->CyclePlayerType(2);  // computer -> player
    std::vector<int> order;
    for (PlayerConfigPanel* p : setup->ActivePanels()) order.push_back(p->GetClanIdx());
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(setup->Panel(2)->NameEditable());
    ASSERT_EQ(setup->OfflinePlayerConfig().size(), 3u);
    EXPECT_EQ(setup->OfflinePlayerConfig()[2]->Type, ePlayerType::AI);
}

TEST_F(GameFlowTest, TheStoredConfigurationIsRestoredOnEachClansOwnSeat) {
    onBound = [](const std::string& step, AppContext& c) {
        if (step == "PlayerPrefs") c.prefs->SetString(KTGameConfigSceneRoot::LAST_OFFLINE_CONFIG_PREF,
                                                      WriteStoredOfflineConfig(*TwoSeatConfig()));
    };
    KTGameConfigSceneRoot* setup = OpenSetup();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(setup->StoredConfigProblem().isEmpty());
    EXPECT_EQ(setup->Panel(0)->GetConfigType(), PlayerConfigType::Human);
    EXPECT_EQ(setup->Panel(0)->GetPlayerName(), "Wren");
    EXPECT_TRUE(setup->Panel(0)->NameEditable());
    EXPECT_EQ(setup->Panel(2)->GetConfigType(), PlayerConfigType::AI);
    EXPECT_EQ(setup->Panel(2)->GetAIDifficulty(), 3);  // Expert
    EXPECT_EQ(setup->Panel(1)->GetConfigType(), PlayerConfigType::Disabled);
    ASSERT_EQ(setup->ActivePanels().size(), 2u);
    EXPECT_EQ(setup->ActivePanels()[0]->GetClanIdx(), 0);  // clan order, not playing order
    EXPECT_TRUE(setup->StartEnabled());
    ASSERT_TRUE(setup->Options());
    const GameConfigOptions options = setup->Options()->GameOptions();
    EXPECT_EQ(options.VPScalar, eVPScalar::Extended);
    EXPECT_EQ(options.EnabledExpansions, static_cast<int32_t>(Expansions::Starwick | Expansions::Skyloom));
    EXPECT_EQ(options.EnableAmuletsPerExpansion, static_cast<int32_t>(Expansions::Skyloom));

    // A restored name is not one the player typed: the next change names the players again.
    setup->CyclePlayerType(3);
    setup->CyclePlayerType(3);
    EXPECT_EQ(setup->Panel(0)->GetPlayerName(), context->Text("clan_0").toStdString());
}

TEST_F(GameFlowTest, ADamagedStoredConfigurationIsRefusedWithAMessageAndTheSeatsStartEmpty) {
    for (const std::string& stored : {std::string("{\"$type\": 12"), WithSeatMember("ClanIdx", 5)}) {
        SCOPED_TRACE(stored.substr(0, 40));
        context.reset();
        onBound = [stored](const std::string& step, AppContext& c) {
            if (step == "PlayerPrefs") c.prefs->SetString(KTGameConfigSceneRoot::LAST_OFFLINE_CONFIG_PREF, stored);
        };
        KTGameConfigSceneRoot* setup = OpenSetup();
        ASSERT_TRUE(setup);
        EXPECT_FALSE(setup->StoredConfigProblem().isEmpty());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(setup->Panel(i)->GetConfigType(), PlayerConfigType::Disabled);
        EXPECT_FALSE(setup->StartEnabled());
        ASSERT_TRUE(host.StepUntil([&] { return context->dialogs->CurrentOKDialog() != nullptr; }));
        host.Steps(30);
        EXPECT_EQ(context->dialogs->CurrentOKDialog()->MessageLabel()->property("text").toString(),
                  context->Text("gameconfig_stored_refused"));
    }
}

// A walk or a test that names a seed plays the same game every run: its seed, and the seat order
// the set-up shuffles from it (four seats: a clock's shuffle would agree one time in 24).
TEST_F(GameFlowTest, AFixedSeedGivesEveryStartedGameThatSeedAndTheSameSeatOrder) {
    platform.gameSeed = 424242;
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 2; ++run) {
        context.reset();
        KTGameConfigSceneRoot* setup = OpenSetup();
        ASSERT_TRUE(setup);
        setup->CyclePlayerType(0);
        setup->CyclePlayerType(0);  // a player
        for (int seat = 1; seat < 4; ++seat) setup->CyclePlayerType(seat);  // computers
        ASSERT_TRUE(setup->StartEnabled());
        setup->StartGame();
        const auto started = setup->StartedConfig();
        ASSERT_TRUE(started);
        EXPECT_EQ(started->Seed, 424242);
        std::vector<int> order;
        for (const auto& p : started->Players) order.push_back(p->ClanIdx);
        ASSERT_EQ(order.size(), 4u);
        orders.push_back(order);
    }
    EXPECT_EQ(orders[0], orders[1]);
}

TEST_F(GameFlowTest, StartStoresTheGameAndOpensItAndTheNextVisitRestoresIt) {
    KTGameConfigSceneRoot* setup = OpenSetup();
    ASSERT_TRUE(setup);
    setup->CyclePlayerType(3);  // a computer
    setup->SetDifficulty(3, 4);
    setup->CyclePlayerType(1);
    setup->CyclePlayerType(1);  // a player
    setup->Options()->ToggleSet(Expansions::Starwick, true);
    setup->StartGame();
    const auto started = setup->StartedConfig();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->GameType, eGameType::Local);
    EXPECT_EQ(started->EnabledExpansions, Expansions::Starwick);
    std::set<int> clans;
    for (const auto& p : started->Players) clans.insert(p->ClanIdx);
    EXPECT_EQ(clans, (std::set<int>{1, 3}));
    const auto stored = context->prefs->GetString(KTGameConfigSceneRoot::LAST_OFFLINE_CONFIG_PREF);
    ASSERT_TRUE(stored);
    std::string error;
    const auto back = ReadStoredOfflineConfig(*stored, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Seed, started->Seed);

    auto* game = WaitForRoot<KTGameSceneRoot>("gameScene", 3000);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Params().Config, started);
    EXPECT_EQ(game->LaunchMethod(), "create");
    ASSERT_TRUE(host.StepUntil([&] { return game->IsBoardMounted(); }, 3000));

    // Back to the set-up: the stored game's seats on their clans' panels.
    context->curtains->ChangeScene(QStringLiteral("KTGameConfigSceneRoot"));
    setup = WaitForRoot<KTGameConfigSceneRoot>("gameConfigScene");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->Panel(1)->GetConfigType(), PlayerConfigType::Human);
    EXPECT_EQ(setup->Panel(3)->GetConfigType(), PlayerConfigType::AI);
    EXPECT_EQ(setup->Panel(3)->GetAIDifficulty(), 4);
    EXPECT_EQ(setup->Options()->GameOptions().EnabledExpansions, static_cast<int32_t>(Expansions::Starwick));
}

TEST_F(GameFlowTest, TheSetOptionsDialogShowsItsSetsTogglesAndReportsOnlyThePlayersFlips) {
    KTGameConfigSceneRoot* setup = OpenSetup();
    ASSERT_TRUE(setup);
    KTExpansionSettingsDialogRoot* dialog = setup->ExpansionDialog();
    KTGameConfigUI* options = setup->Options();
    ASSERT_TRUE(dialog && options);
    options->ToggleSet(Expansions::Briarmoor, true);
    options->ToggleSet(Expansions::Skyloom, true);

    options->OpenSetOptions(Expansions::Briarmoor);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->ShownExpansion(), Expansions::Briarmoor);
    EXPECT_TRUE(dialog->LeadersVisible());
    EXPECT_EQ(dialog->Title(), context->Text("expansion_name_Briarmoor"));
    EXPECT_FALSE(dialog->AmuletsVisible());

    // Set by the panel: nothing comes back. Flipped by the player: reported once.
    const GameConfigOptions before = options->GameOptions();
    dialog->SetLeadersToggle(!dialog->LeadersOn());
    EXPECT_EQ(options->GameOptions(), before);
    const bool on = !dialog->LeadersOn();
    dialog->ToggleLeaders(on);
    dialog->ToggleLeaders(on);  // the switch reporting the same state again
    EXPECT_EQ((options->GameOptions().EnableLeaderPerExpansion & static_cast<int32_t>(Expansions::Briarmoor)) != 0, on);
    dialog->ToggleAmulets(true);  // no amulets in Briarmoor
    EXPECT_EQ(options->GameOptions().EnableAmuletsPerExpansion, before.EnableAmuletsPerExpansion);
    dialog->OnCancelPressed();
    ASSERT_TRUE(host.StepUntil([&] { return !dialog->IsOpen(); }));

    options->OpenSetOptions(Expansions::Skyloom);
    EXPECT_EQ(dialog->ShownExpansion(), Expansions::Skyloom);
    EXPECT_TRUE(dialog->AmuletsVisible());
    const bool amulets = !dialog->AmuletsOn();
    dialog->ToggleAmulets(amulets);
    EXPECT_EQ((options->GameOptions().EnableAmuletsPerExpansion & static_cast<int32_t>(Expansions::Skyloom)) != 0, amulets);

    // A set without options: refused, and the dialog stays as it was.
    for (const CardSetDescriptor* none : CardSetsOf(SetModules())) {
        if (none->HasSetUpOptions()) continue;
        EXPECT_THROW(dialog->Show(*none), std::out_of_range) << none->Name;
        EXPECT_EQ(dialog->ShownExpansion(), Expansions::Skyloom);
    }
    // The panel opens no dialog for them either.
    options->OpenSetOptions(Expansions::Starwick);
    EXPECT_EQ(dialog->ShownExpansion(), Expansions::Skyloom);
}

// The panel's switches are the build's sets, each under its localised name, and a click on one
// is the set in the game.
TEST_F(GameFlowTest, TheSetSwitchesAreTheBuildsSetsUnderTheirLocalisedNames) {
    KTGameConfigSceneRoot* setup = OpenSetup();
    ASSERT_TRUE(setup);
    KTGameConfigUI* options = setup->Options();
    ASSERT_TRUE(options);
    int shown = 0;
    for (const CardSetDescriptor* set : CardSetsOf(SetModules())) {
        if (set->IsBase()) continue;
        SCOPED_TRACE(set->Name);
        ++shown;
        QQuickItem* toggle = FindItem(options, QString::fromUtf8(set->Name) + "Toggle");
        ASSERT_TRUE(toggle);
        const QString title = toggle->property("text").toString();
        EXPECT_EQ(title, context->Text(QString::fromUtf8(set->DisplayKey)));
        EXPECT_FALSE(title.isEmpty());
        EXPECT_NE(title, QString::fromUtf8(set->DisplayKey));  // a text, not its key
        QQuickItem* more = FindItem(options, QString::fromUtf8(set->Name) + "Options");
        ASSERT_TRUE(more);
        EXPECT_EQ(more->property("visible").toBool(), set->HasSetUpOptions());
        const bool before = options->GameOptions().EnabledExpansions & static_cast<int32_t>(set->Flag);
        QMetaObject::invokeMethod(toggle, "toggle");
        QMetaObject::invokeMethod(toggle, "toggled");
        EXPECT_NE((options->GameOptions().EnabledExpansions & static_cast<int32_t>(set->Flag)) != 0, before);
    }
    EXPECT_EQ(shown, 3);
}


// At every size, on a phone and on a tablet either way up, each seat holds all it shows (the
// computer's level slider last) inside its panel, and the set-up's keys stay on the screen.
TEST_F(GameFlowTest, EverySeatHoldsItsLevelSliderAndTheKeysStayOnTheScreenAtEverySize) {
    KTGameConfigSceneRoot* setup = OpenSetup();
    ASSERT_TRUE(setup);
    setup->CyclePlayerType(0);  // off -> computer: a computer seat shows its level
    setup->CyclePlayerType(1);
    setup->CyclePlayerType(1);  // -> player: a renamable seat beside it
    const struct {
        QSize size;
        bool phone;
    } sizes[] = {{{393, 852}, true}, {{852, 393}, true}, {{1024, 1366}, false}, {{1366, 1024}, false},
                 {{1024, 768}, false}, {{1920, 1080}, false}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        host->SetPhoneForm(c.phone);
        host->window()->resize(c.size);
        host->container()->setSize(QSizeF(c.size));  // the window's size reaches it once shown
        host.Steps(5);
        (void)host->window()->grabWindow();  // drawn once: the seats' layouts placed
        const QRectF window(QPointF(), QSizeF(c.size));
        for (const char* name : {"seat0", "seat1"}) {
            QQuickItem* seat = FindItem(setup, QString::fromLatin1(name));
            ASSERT_TRUE(seat) << name;
            const QRectF panel = seat->mapRectToScene(QRectF(0, 0, seat->width(), seat->height()));
            for (QQuickItem* item : seat->findChildren<QQuickItem*>()) {
                if (!item->isVisible() || item->parentItem() == nullptr || item->width() <= 0) continue;
                const QString part = item->objectName();
                if (part != "difficultySlider" && part != "typeButton" && part != "editNameButton" && part != "nameLabel")
                    continue;
                const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                EXPECT_TRUE(panel.contains(drawn)) << name << " " << part.toStdString() << " leaves its panel " << panel.x() << "," << panel.y() << " " << panel.width() << "x" << panel.height() << " vs " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
            }
        }
        for (const char* key : {"backButton", "startButton"}) {
            QQuickItem* item = FindItem(setup, QString::fromLatin1(key));
            ASSERT_TRUE(item) << key;
            const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(window.contains(drawn)) << key << " at " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
        }
    }
}

}  // namespace
}  // namespace kt::testing
