// The seat buttons' layouts, desktop and phone: a seat's name, a clan's long one too, shows whole
// wherever it can at a legible size (on the phone on two lines where one will not hold it), and a
// name cut short shows whole in the button's tooltip.

// The rules' headers first: they name members "slots", which Qt's keywords would take.
#include "ui/cards/tests/cards_fixture.h"

#include <QFile>
#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/board/hud/hud_widgets.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/kit/theme/theme.h"

namespace kt::test {
namespace {

HostOptions Window(PlatformVariant variant) {
    HostOptions o = kt::testing::UiTestHost::Defaults();
    o.windowSize = variant == PlatformVariant::Phone ? QSize(540, 960) : QSize(1280, 720);
    o.variant = variant;
    return o;
}

QQuickItem* Search(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = Search(child, name)) return found;
    return nullptr;
}

class SeatButtonViewTest : public ::testing::TestWithParam<PlatformVariant> {
protected:
    SeatButtonViewTest() : host(Window(GetParam())) {
        host.ShowWindow();
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        tweens.SetUseSmoothDeltaTime(false);
    }
    // The seat's button in a canvas drawn at `screenScale` on the window, as the board draws it.
    std::unique_ptr<QQuickItem> Mount(SwitchPlayerButton& button, double screenScale) {
        QQmlComponent canvas(&host->engine());
        canvas.setData("import QtQuick\nItem { property real screenScale: 1 }", QUrl());
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(canvas.create()));
        EXPECT_NE(root, nullptr) << qPrintable(canvas.errorString());
        if (!root) return nullptr;
        root->setProperty("screenScale", screenScale);
        root->setParentItem(host->window()->contentItem());
        QQmlComponent view(&host->engine(), QUrl(QStringLiteral("qrc:/kt/board-area/SwitchPlayerButtonView.qml")));
        QObject* made = view.beginCreate(host->engine().rootContext());
        auto* item = qobject_cast<QQuickItem*>(made);
        EXPECT_NE(item, nullptr) << qPrintable(view.errorString());
        if (!item) {
            delete made;
            return nullptr;
        }
        item->setParentItem(root.get());
        item->setParent(root.get());
        item->setProperty("button", QVariant::fromValue(static_cast<QObject*>(&button)));
        view.completeCreate();
        host.Steps(3);
        return root;
    }

    kt::testing::UiTestHost host;
    Theme theme;
    Time time;
    TweenRunner tweens{time};
};

TEST_P(SeatButtonViewTest, ALongNameShrinksToFitAndIsCutOnlyAtTheLegibleFloor) {
    const bool phone = GetParam() == PlatformVariant::Phone;
    const double full = phone ? 30 : 24;  // the layouts' own name sizes
    // How large the board's canvas is drawn on the window, by the window the layout is for.
    const double reference = 1.0, small = 1024.0 / 1920, narrow = 393.0 / 1080;
    struct Case {
        double screenScale;
        const char* name;
        bool whole;
    };
    const std::vector<Case> cases =
        phone ? std::vector<Case>{{narrow, "You", true},
                                  {narrow, "Clan of the Willow", true},
                                  // two lines at the floor on the phone
                                  {narrow, "Clan of the Willow and of the Long Winter Nights", true},
                                  {narrow, "Clan of the Willow and of the Long Winter Nights by the Northern Sea", false}}
              : std::vector<Case>{{reference, "You", true},
                                  {reference, "Clan of the Willow", true},
                                  {small, "Clan of the Willow", false},
                                  {reference, "Clan of the Willow and of the Long Winter Nights", false}};
    auto gs = NewState(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.screenScale));
        gs->Config->Players[0]->PlayerName = c.name;
        SwitchPlayerButton button(&tweens, Looks().clans, nullptr);
        button.Init(0, *gs, true, {});
        std::unique_ptr<QQuickItem> canvas = Mount(button, c.screenScale);
        ASSERT_NE(canvas, nullptr);
        QQuickItem* name = Search(canvas.get(), QStringLiteral("seatName"));
        ASSERT_NE(name, nullptr);
        const double px = name->property("fontInfo").value<QJSValue>().property("pixelSize").toNumber();
        const double floor = Theme::kTextFloor / c.screenScale;
        EXPECT_GE(px + 0.5, Theme::kLegibleText / c.screenScale) << "under 12 logical pixels on the screen";
        const bool truncated = name->property("truncated").toBool();
        EXPECT_EQ(!truncated, c.whole);
        if (truncated) {
            EXPECT_LE(px, floor + 0.5) << "cut before it was set at the floor";
        } else if (std::string_view(c.name) == "You") {
            EXPECT_NEAR(px, std::max(full, floor), 0.5) << "a short name keeps its size";
        }
        // The whole name is in the tooltip, which shows while the pointer rests on a cut name.
        QObject* tip = canvas->findChild<QObject*>(QStringLiteral("seatNameTip"));
        EXPECT_NE(tip, nullptr);
        if (tip) {
            EXPECT_EQ(tip->property("text").toString(), QString::fromUtf8(c.name));
        }
    }
}

// The phone's button as a seat of `name` shows it on a canvas drawn at `screenScale`: whole, at
// the legible floor or above, inside a button that stays a touch target and leaves the board's
// row room for four seats a line on the reference canvas, or at least two.
class PhoneSeatButtonView : public SeatButtonViewTest {
protected:
    struct Shown {
        int lines = 0;
        bool ok = false;  // mounted, and its name found
    };
    Shown ExpectWholeAndLegible(const std::string& name, double screenScale) {
        SCOPED_TRACE(name + " at " + std::to_string(screenScale));
        const double kRowWidth = 1040, kSpacing = 26;
        gs->Config->Players[0]->PlayerName = name;
        SwitchPlayerButton button(&tweens, Looks().clans, nullptr);
        button.Init(0, *gs, true, {});
        std::unique_ptr<QQuickItem> canvas = Mount(button, screenScale);
        QQuickItem* chip = canvas ? canvas->childItems().value(0) : nullptr;
        QQuickItem* text = chip ? Search(chip, QStringLiteral("seatName")) : nullptr;
        QQuickItem* lines = chip ? Search(chip, QStringLiteral("chipLines")) : nullptr;
        EXPECT_TRUE(text && lines);
        if (!text || !lines) return {};
        EXPECT_FALSE(text->property("truncated").toBool()) << "the name is cut";
        const double px = text->property("fontInfo").value<QJSValue>().property("pixelSize").toNumber();
        EXPECT_GE(px * screenScale + 0.01, Theme::kLegibleText) << "under 12 logical pixels on the screen";
        const QRectF inside(0, 0, chip->width(), chip->height());
        EXPECT_TRUE(inside.contains(text->mapRectToItem(chip, QRectF(0, 0, text->width(), text->height()))))
            << "the name leaves its button";
        EXPECT_TRUE(inside.contains(lines->mapRectToItem(chip, QRectF(0, 0, lines->width(), lines->height()))))
            << "the points leave the button";
        EXPECT_GE(chip->height() * screenScale + 0.01, 44) << "under a touch target's height";
        EXPECT_LE(2 * chip->width() + kSpacing, kRowWidth) << "two seats a line";
        if (screenScale >= 0.99) {
            EXPECT_LE(4 * chip->width() + 3 * kSpacing, kRowWidth) << "four seats a line on the reference canvas";
        }
        return {text->property("lineCount").toInt(), true};
    }
    std::unique_ptr<GameState> gs = NewState(2);
};

// Every clan name the game ships, as a computer seat shows it, from the reference canvas down to
// a phone of 393 points, on one line.
TEST_P(PhoneSeatButtonView, EveryShippedClanNameShowsWholeOnATouchTarget) {
    QFile file(QString::fromStdString((SourceDir() / "assets/bundles/locale/en.json").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
    std::vector<std::string> clans;
    for (int i = 0; texts.contains(QStringLiteral("clan_%1").arg(i)); ++i)
        clans.push_back(texts.value(QStringLiteral("clan_%1").arg(i)).toString().toStdString());
    ASSERT_GE(clans.size(), 4u);
    const std::size_t longest = std::max_element(clans.begin(), clans.end(), [](const auto& a, const auto& b) {
                                    return a.size() < b.size();
                                })->size();
    EXPECT_GE(longest, std::string("Clan of the Willow").size());
    // The board's canvas on the window: the reference, a 768-point tablet, a 540-point window, the
    // 393-point phone.
    for (double screenScale : {1.0, 768.0 / 1080, 540.0 / 1080, 393.0 / 1080})
        for (const std::string& clan : clans) EXPECT_EQ(ExpectWholeAndLegible(clan, screenScale).lines, 1) << clan;
}

// A name a player types in the set-up keeps to the name field's 20 characters but may be wider
// than any clan's: twenty of the widest capital, or two words of them. Where one line at the
// legible floor will not hold it (a touch screen shows no tooltip) it goes on two there; a name
// that one line holds keeps to one.
TEST_P(PhoneSeatButtonView, ANameAPlayerTypesShowsWholeOnAtMostTwoLines) {
    // The 1080 x 1920 phone draws the board's canvas at its own size (a quarter of the row, 168
    // pixels for the name), the 393 x 852 one at 393/1080 (half the row, 159 pixels on the screen).
    const double tall = 1.0, narrow = 393.0 / 1080;
    struct Case {
        double screenScale;
        const char* name;
        int lines;
    };
    const Case cases[] = {
        {tall, "WWWWWWWWWWWWWWWWWWWW", 2},  // 251 pixels on one line at the floor
        {tall, "MMMMMMMMMM MMMMMMMMM", 2},
        {tall, "Wilhelmina Underwood", 1},
        {tall, "You", 1},
        {narrow, "WWWWWWWWWWWWWWWWWWWW", 2},  // 253 pixels
        {narrow, "MMMMMMMMMM MMMMMMMMM", 2},
        {narrow, "Wilhelmina Underwood", 1},
        {narrow, "Wren of the Vale", 1},
    };
    for (const Case& c : cases) {
        ASSERT_LE(QString::fromUtf8(c.name).size(), 20) << "longer than the name field takes";
        const Shown shown = ExpectWholeAndLegible(c.name, c.screenScale);
        ASSERT_TRUE(shown.ok);
        EXPECT_EQ(shown.lines, c.lines) << c.name << " at " << c.screenScale;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PhoneSeatButtonView, ::testing::Values(PlatformVariant::Phone),
                         [](const auto&) { return std::string("Phone"); });

INSTANTIATE_TEST_SUITE_P(Layouts, SeatButtonViewTest, ::testing::Values(PlatformVariant::Desktop, PlatformVariant::Phone),
                         [](const auto& info) { return info.param == PlatformVariant::Phone ? "Phone" : "Desktop"; });

}  // namespace
}  // namespace kt::test
