// Every Advancement, leader side and Tarn card of every set, drawn as its zoom draws it (the whole
// card at its zoomed layout), shows all of its rules: no text ends in "…" or loses lines, and
// none is drawn under the size the zoom's least scale still shows at 12 pixels.

#include "ui/cards/views/rules_model.h"  // first: see there

#include <gtest/gtest.h>

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <string>
#include <vector>

#include "rules/card_loader.h"
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/tests/qml_kit.h"
#include "ui/cards/views/card_texts.h"
#include "ui/cards/views/card_views.h"

namespace kt::test {
namespace {

// The least size, in card pixels, of a zoomed card's text: the zoom draws the card at 1.19 times
// or more on every screen the board is laid out for (the 1024 x 768 window's), so 11 card
// pixels are 13 on the screen.
constexpr double kLeastZoomedCardPx = 11;

struct CutText {
    std::string text;
    double px;
    bool cut;
};

// The card's shown texts that are cut or drawn under the least size.
void FindUnreadable(const QQuickItem* item, std::vector<CutText>& out) {
    if (!item->isVisible()) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()) {
        double px = item->property("font").value<QFont>().pixelSize();
        if (item->property("fontSizeMode").toInt() != 0) px = std::min(px, item->property("minimumPixelSize").toDouble());
        const bool cut = item->property("truncated").toBool();
        if (cut || px < kLeastZoomedCardPx - 0.01) out.push_back({item->property("text").toString().toStdString(), px, cut});
    }
    for (const QQuickItem* child : item->childItems()) FindUnreadable(child, out);
}

class ZoomedCardText : public CardViewsTest, protected QmlKit {
protected:
    ZoomedCardText() {
        window.resize(220, 320);
        std::vector<std::filesystem::path> files;
        for (const auto& s : sets) files.push_back(SourceDir() / "assets/bundles" / s / "texts_en.json");
        texts = CardTexts::Load(files);
        services.texts = texts.Lookup();
        services.testBrackets = false;
    }
    // The card layout `type` as a zoom shows it, bound to `view`, laid out in the window.
    std::unique_ptr<QQuickItem> Zoomed(const char* type, QObject* view) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport \"qrc:/kt/cards\"\n%1 { zoomed: true; width: 220; height: 320 }")
                              .arg(QLatin1String(type))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/kt/cards/ZoomedTextTest.qml")));
        EXPECT_FALSE(component.isError()) << component.errorString().toStdString();
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        if (!item) return item;
        item->setParentItem(window.contentItem());
        item->setProperty("view", QVariant::fromValue(view));
        window.contentItem()->polish();
        QCoreApplication::processEvents();
        return item;
    }
    void ExpectReadable(const QQuickItem* card, const std::string& design) {
        std::vector<CutText> bad;
        FindUnreadable(card, bad);
        for (const CutText& t : bad)
            ADD_FAILURE() << design << ": \"" << t.text.substr(0, 80) << "\" " << t.px << " px" << (t.cut ? ", cut" : "");
    }

    QQuickWindow window;
    const std::vector<std::string> sets = {"cards", "starwick", "briarmoor", "skyloom"};
    CardTexts texts;
};

TEST_F(ZoomedCardText, EveryCardOfEverySetIsReadInFullInItsZoom) {
    auto gs = NewState();
    int advancements = 0, tarns = 0, leaders = 0;
    for (const auto& set : sets) {
        const CardBundle bundle = CardBundle::Load(SourceDir() / "assets/bundles" / set);
        for (const auto& d : bundle.AdvancementDesigns()) {
            Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
            AdvancementCardUI view(services, false, nullptr);
            view.Init(AdvancementRef(a), *gs, gs->Players[0]);
            const auto card = Zoomed("AdvancementCardUI", &view);
            ASSERT_NE(card, nullptr);
            ExpectReadable(card.get(), d->ObjectName);
            ++advancements;
        }
        const auto& ls = bundle.LeaderDesigns();
        for (std::size_t i = 0; i + 1 < ls.size(); i += 2) {
            Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*ls[i], *ls[i + 1]);
            AdvancementCardUI view(services, false, nullptr);
            view.Init(AdvancementRef(l), *gs, gs->Players[0]);
            const auto card = Zoomed("AdvancementCardUI", &view);
            ASSERT_NE(card, nullptr);
            ExpectReadable(card.get(), ls[i]->ObjectName);
            ++leaders;
        }
        for (const auto& d : bundle.TarnCardDesigns()) {
            TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), d.get()));
            TarnCardUI view(services, nullptr);
            view.Init(TarnCardRef(t), *gs, 0);
            const auto card = Zoomed("TarnCardUI", &view);
            ASSERT_NE(card, nullptr);
            ExpectReadable(card.get(), d->ObjectName);
            ++tarns;
        }
    }
    EXPECT_GT(advancements, 60);
    EXPECT_GT(leaders, 5);
    EXPECT_GT(tarns, 30);
}

// The same card outside a zoom (a market row) keeps its short form: long rules end in "…" there,
// and the zoom is where they are read.
TEST_F(ZoomedCardText, TheLongestTarnRulesAreCutInTheMarketAndWholeInTheZoom) {
    auto gs = NewState();
    const TarnCardData* longest = nullptr;
    std::vector<CardBundle> bundles;
    for (const auto& set : sets) bundles.push_back(CardBundle::Load(SourceDir() / "assets/bundles" / set));
    std::size_t most = 0;
    for (const CardBundle& b : bundles)
        for (const auto& d : b.TarnCardDesigns()) {
            TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), d.get()));
            TarnCardUI view(services, nullptr);
            view.Init(TarnCardRef(t), *gs, 0);
            if (static_cast<std::size_t>(view.description().size()) > most) {
                most = static_cast<std::size_t>(view.description().size());
                longest = d.get();
            }
        }
    ASSERT_NE(longest, nullptr);
    TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), longest));
    TarnCardUI view(services, nullptr);
    view.Init(TarnCardRef(t), *gs, 0);
    const auto zoomed = Zoomed("TarnCardUI", &view);
    ASSERT_NE(zoomed, nullptr);
    ExpectReadable(zoomed.get(), longest->ObjectName);
    // The market's card: 150 wide, as the unexpanded row draws it.
    zoomed->setProperty("zoomed", false);
    zoomed->setSize({150, 220});
    QCoreApplication::processEvents();
    std::vector<CutText> bad;
    FindUnreadable(zoomed.get(), bad);
    EXPECT_FALSE(bad.empty()) << longest->ObjectName << " fits a market card whole: the check sees nothing";
}

}  // namespace
}  // namespace kt::test
