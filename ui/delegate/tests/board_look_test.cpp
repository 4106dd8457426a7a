// The mounted mid-game board as a player sees it, at the window sizes it is played on: the real
// delegate, HUDs, markets and toggles on the board's canvas fitted to the window. Checked on the
// item tree: every text is at least 12 logical pixels on the screen, the seats' buttons lie
// apart and inside the window, the market toggles can be reached and pressed, and the layouts
// load without a warning.

#include <gtest/gtest.h>

#include "ui/delegate/tools/mounted_board.h"  // first: the rules headers before Qt's

#include <QFont>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/testing/quiet_console.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/board/markets/expand_commons_widget.h"
#include "ui/host/qml_warnings.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {
namespace {

std::filesystem::path Source() { return board_test::Bundles().parent_path().parent_path(); }

// The board mounted in a window of `size`; a portrait window is a phone.
struct LookedAtBoard {
    QuietConsole quiet;  // a game without saves warns at every save point
    QmlWarnings layoutWarnings;
    Theme theme;  // before the host, whose bindings read it to the end
    testing::UiTestHost host;
    std::unique_ptr<board_tools::MountedBoard> board;

    static HostOptions Options(QSize size) {
        HostOptions o = testing::UiTestHost::Defaults();
        o.windowSize = size;
        o.variant = size.height() > size.width() ? PlatformVariant::Phone : PlatformVariant::Desktop;
        return o;
    }
    explicit LookedAtBoard(QSize size) : host((RegisterBoardAreaTypes(), Options(size))) {
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        board = std::make_unique<board_tools::MountedBoard>(host.host(), theme, Source(),
                                                            size.height() > size.width());
        // Shown, so that the positioners lay out as on a screen (they do it before drawing).
        shown = host.ShowWindow();
        mounted = host.StepUntil([&] { return board->IsMounted(); }, 1200);
        host.Steps(60);  // the markets' opening and the HUDs' fades end
        host->window()->grabWindow();  // one more polish and drawing after the last change
    }
    KTPlayerAreaSceneRoot* Area() const { return board->delegate->GetPlayerAreaSceneRoot(); }
    QRectF Window() { return QRectF(QPointF(0, 0), QSizeF(host.host().window()->size())); }
    bool shown = false;
    bool mounted = false;
};

// How large one of the item's own pixels is on the screen.
double ScreenScale(const QQuickItem* item) {
    const QPointF a = item->mapToScene(QPointF(0, 0)), b = item->mapToScene(QPointF(0, 1));
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The card pictures and card views carry their rules at card size; a player reads them through
// the card zoom, so the walk leaves them out.
bool IsCard(const QQuickItem* item) {
    const QString type = QString::fromLatin1(item->metaObject()->className());
    for (const char* card : {"TarnCardUI", "AdvancementCardUI", "DeckCardUI", "ZoomedCard", "MarketCard", "AmuletUI",
                             "FieldCardPicture"})
        if (type.contains(QLatin1String(card))) return true;
    return false;
}

struct ShownText {
    std::string text;
    double px;  // the least size it is drawn at on the screen
};

// Every shown text outside the cards, with the smallest size it may be drawn at: a text fitted to
// its box may shrink to its least size.
void ShownTexts(const QQuickItem* item, std::vector<ShownText>& out) {
    if (!item->isVisible() || item->opacity() <= 0.01 || IsCard(item)) return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.trimmed().isEmpty()) {
            double px = item->property("font").value<QFont>().pixelSize();
            if (item->property("fontSizeMode").toInt() != 0) px = std::min(px, item->property("minimumPixelSize").toDouble());
            out.push_back({text.toStdString(), px * ScreenScale(item)});
        }
    }
    for (const QQuickItem* child : item->childItems()) ShownTexts(child, out);
}

std::vector<QQuickItem*> ItemsWith(QQuickItem* root, const char* property, const QVariant& value) {
    std::vector<QQuickItem*> found;
    if (root->property(property) == value) found.push_back(root);
    for (QQuickItem* child : root->childItems())
        for (QQuickItem* f : ItemsWith(child, property, value)) found.push_back(f);
    return found;
}

TEST(BoardLook, AtEverySizeTheTextIsLegibleAndTheSeatsLieApartInsideTheWindow) {
    const struct { const char* name; QSize size; } sizes[] = {
        {"1920x1080", {1920, 1080}}, {"1024x768", {1024, 768}}, {"phone 393x852", {393, 852}},
        {"tablet 1024x1366", {1024, 1366}}, {"upright 1080x1920", {1080, 1920}},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        LookedAtBoard b(c.size);
        ASSERT_TRUE(b.shown);
        ASSERT_TRUE(b.mounted);
        std::vector<ShownText> texts;
        ShownTexts(b.host->container(), texts);
        EXPECT_GT(texts.size(), 40u) << "the walk did not reach the board";
        for (const ShownText& t : texts) EXPECT_GE(t.px, 12.0) << '"' << t.text << '"';

        KTPlayerAreaSceneRoot* area = b.Area();
        ASSERT_NE(area, nullptr);
        ASSERT_EQ(area->SeatCount(), 4);
        // The viewed seat's button is drawn larger; it still keeps clear of its neighbours.
        std::vector<QRectF> buttons;
        for (int32_t seat = 0; seat < 4; ++seat) {
            QQuickItem* button = area->GetPlayerButtonItem(seat);
            ASSERT_NE(button, nullptr);
            buttons.push_back(button->mapRectToScene(button->boundingRect()));
            EXPECT_TRUE(b.Window().contains(buttons.back())) << "seat " << seat;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(buttons[i].intersects(buttons[j])) << "seats " << i << " and " << j;

        auto* toggles = area->findChild<ExpandCommonsWidget*>();
        ASSERT_NE(toggles, nullptr) << "no market toggles on the board";
        EXPECT_TRUE(toggles->isVisible());
        EXPECT_TRUE(b.Window().contains(toggles->mapRectToScene(toggles->boundingRect())));
        EXPECT_TRUE(b.layoutWarnings.Empty()) << b.layoutWarnings.First();
    }
}

// On a phone the toggles are finger-sized, follow the market the board opens with, and a tap on
// the Tarn toggle opens the Tarn market in place of the Advancement market.
TEST(BoardLook, ThePhoneBoardsTarnToggleOpensTheTarnMarket) {
    LookedAtBoard b({393, 852});
    ASSERT_TRUE(b.shown);
    ASSERT_TRUE(b.mounted);
    auto* toggles = b.Area()->findChild<ExpandCommonsWidgetMobile*>();
    ASSERT_NE(toggles, nullptr) << "the phone board places no phone market toggles";
    KTTarnsSceneRoot* tarns = b.board->delegate->GetTarnsSceneRoot();
    KTAdvancementsSceneRoot* advancements = b.board->delegate->GetAdvancementsSceneRoot();
    ASSERT_NE(tarns, nullptr);
    ASSERT_NE(advancements, nullptr);
    EXPECT_TRUE(advancements->IsExpanded());
    EXPECT_TRUE(toggles->AdvancementsOn());
    EXPECT_FALSE(toggles->UnexpandOn());

    const auto found = ItemsWith(toggles, "label", QStringLiteral("Tarn cards"));
    ASSERT_EQ(found.size(), 1u);
    QQuickItem* tarnToggle = found.front();
    const QRectF onScreen = tarnToggle->mapRectToScene(tarnToggle->boundingRect());
    EXPECT_GE(onScreen.height(), 44.0);
    EXPECT_GE(onScreen.width(), 44.0);
    QTest::mouseClick(b.host->window(), Qt::LeftButton, Qt::NoModifier, onScreen.center().toPoint());
    b.host.Steps(40);
    EXPECT_TRUE(toggles->TarnsOn());
    EXPECT_FALSE(toggles->AdvancementsOn());
    EXPECT_TRUE(tarns->IsExpanded());
    EXPECT_FALSE(advancements->IsExpanded());
}

// A market card at rest is drawn as one picture of its face, painted at the size the card is
// shown at on the window (a smaller texture would blur its text, a larger one waste memory: Qt
// multiplies the size by the device's pixel ratio itself, so the size named leaves it out); the
// sleeve, glows and pointer stay outside it. The software renderer
// (offscreen runs) draws the face directly: it crashed drawing such a texture. Run under xcb
// (`QT_QPA_PLATFORM=xcb`, Xvfb) to check the pictures.
TEST(BoardLook, AMarketCardAtRestIsOnePictureOfItsFaceAtTheSizeItIsShown) {
    const struct { const char* name; QSize size; } sizes[] = {
        {"1920x1080", {1920, 1080}}, {"1024x768", {1024, 768}}, {"phone 393x852", {393, 852}}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        LookedAtBoard b(c.size);
        ASSERT_TRUE(b.shown);
        ASSERT_TRUE(b.mounted);
        const bool software = b.host->window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        int pictured = 0;
        for (QQuickItem* face : ItemsWith(b.host->container(), "objectName", QStringLiteral("marketCardFace"))) {
            QQuickItem* card = face->parentItem();
            if (!card || !card->isVisible() || face->width() <= 0) continue;
            auto* layer = face->property("layer").value<QObject*>();
            ASSERT_NE(layer, nullptr);
            ++pictured;
            if (software) {
                EXPECT_FALSE(layer->property("enabled").toBool());
                continue;
            }
            EXPECT_TRUE(layer->property("enabled").toBool());
            const QSize texture = layer->property("textureSize").toSize();
            const double shown = ScreenScale(face);
            EXPECT_NEAR(texture.width(), face->width() * shown, 1.01);
            EXPECT_NEAR(texture.height(), face->height() * shown, 1.01);
        }
        EXPECT_GE(pictured, 3) << "no market card on the board";
    }
}

}  // namespace
}  // namespace kt::test
