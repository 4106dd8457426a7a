// The English texts: every key of the program's key list has one, every key the front end's
// layouts and code ask for has one where the front end reads it, and every text of the front
// end's file is for a key the program asks for (a text under a misspelt or forgotten key would
// never be shown, and the key it was meant for would show "*key*").

#include "app/localisation_keys.h"

#include <gtest/gtest.h>

#include "app/localisation.h"
#include "engine/scheduler.h"
#include "foundation/clock.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

namespace kt::testing {
namespace {

const QString kSource = QStringLiteral(KT_SOURCE_DIR "/");

// The keys of a text file; `blanksAllowed`: a set's file leaves some texts empty on purpose.
std::set<std::string> KeysOf(const QString& file, bool blanksAllowed = false) {
    QFile f(kSource + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QJsonObject texts = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_FALSE(texts.isEmpty()) << file.toStdString();
    std::set<std::string> keys;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (!blanksAllowed) {
            EXPECT_FALSE(it.value().toString().trimmed().isEmpty()) << file.toStdString() << ": " << it.key().toStdString();
        }
        keys.insert(it.key().toStdString());
    }
    return keys;
}

// Every quoted word in the program's layouts and code under `folder` (a key is one), and the keys
// its layouts ask for by name (Texts.of("key")).
struct SourceWords {
    std::set<std::string> words, askedByLayouts;
};
void Scan(const QString& folder, SourceWords& into) {
    static const QRegularExpression quoted(QStringLiteral("\"([A-Za-z0-9_ ]+)\""));
    static const QRegularExpression asked(QStringLiteral("Texts\\.of\\(\"([^\"]+)\"\\)"));
    QDirIterator it(kSource + folder, {"*.cpp", "*.h", "*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/tests/"))) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = quoted.globalMatch(text); m.hasNext();) into.words.insert(m.next().captured(1).toStdString());
        for (auto m = asked.globalMatch(text); m.hasNext();) into.askedByLayouts.insert(m.next().captured(1).toStdString());
    }
}

TEST(EnglishTexts, EveryKeyHasATextAndEveryTextAKey) {
    const std::set<std::string> frontEnd = KeysOf(QStringLiteral("assets/bundles/locale/en.json"));
    // The board's dialogs and each set's cards read texts of their own beside the front end's.
    std::set<std::string> all = frontEnd;
    for (const char* file : {"assets/ui/dialog_texts.en.json", "assets/bundles/briarmoor/texts_en.json",
                             "assets/bundles/skyloom/texts_en.json", "assets/bundles/starwick/texts_en.json"})
        all.merge(KeysOf(QString::fromUtf8(file), true));
    std::set<std::string> listed(LocalisationKeys().begin(), LocalisationKeys().end());
    for (const std::string& key : listed) EXPECT_TRUE(all.contains(key)) << "no English text for " << key;

    SourceWords source;
    Scan(QStringLiteral("app"), source);
    Scan(QStringLiteral("ui"), source);
    ASSERT_FALSE(source.askedByLayouts.empty());
    for (const std::string& key : source.askedByLayouts)
        EXPECT_TRUE(frontEnd.contains(key)) << "a layout asks for " << key << ", which has no text in en.json";

    // Families whose keys the code builds from a prefix and a number or a name.
    const char* families[] = {"faq_", "clan_", "loading_flavour_text_", "results_position_", "ui_phase_",
                              "ui_icon_help_", "settings_FullScreenMode_", "credits_", "card_", "amulet_", "leader_",
                              "tether_error_", "expansion_name_", "tut_msg"};
    for (const std::string& key : frontEnd) {
        const bool family = std::any_of(std::begin(families), std::end(families),
                                        [&key](const char* prefix) { return key.starts_with(prefix); });
        // A phone form is asked for through the key it stands in for.
        const bool phoneForm = key.ends_with("_phone") && frontEnd.contains(key.substr(0, key.size() - 6));
        EXPECT_TRUE(listed.contains(key) || source.words.contains(key) || family || phoneForm)
            << "en.json has a text for " << key << ", which nothing asks for";
    }
}

// The program's own English over the shipped bundle: a phone reads the phone form of a text that
// has one, and every other text as a desktop does.
TEST(EnglishTexts, PhoneFormsOnAPhoneOnly) {
    FakeClock clock;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler, &clock};
    runner.Initialize();
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    AssetBundleService bundles(runner, std::vector<std::string>{"locale"}, std::vector<std::string>{},
                               AssetBundleService::Settings{std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles",
                                                            RuntimePlatform::LinuxPlayer});
    KTLocalisationService texts(runner, bundles, prefs, LocalisationServiceBase::Config{});
    texts.Initialize();
    bundles.Initialize();
    for (int i = 0; i < 100 && !texts.Ready().Triggered(); ++i) scheduler.Tick();
    ASSERT_TRUE(texts.Ready().Triggered());

    EXPECT_EQ(texts.GetText("ui_exit_game"), "Exit Game");
    EXPECT_NE(texts.GetText("ui_quit_game_confirm").find("desktop"), std::string::npos);
    texts.UsePhoneForms(true);
    EXPECT_EQ(texts.GetText("ui_exit_game"), "Close");
    EXPECT_EQ(texts.GetText("ui_quit_game_confirm").find("desktop"), std::string::npos);
    EXPECT_EQ(texts.GetText("ui_common_ok"), "OK");  // no phone form: the one text
    EXPECT_TRUE(texts.MissingKeys().empty());
    texts.UsePhoneForms(false);
    EXPECT_EQ(texts.GetText("ui_exit_game"), "Exit Game");
}

}  // namespace
}  // namespace kt::testing
