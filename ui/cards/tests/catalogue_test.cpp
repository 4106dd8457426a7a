// Every card of every set, every leader with both faces and every amulet with both faces renders
// from the catalogue with its texts and icons.
#include "engine/log.h"
#include "rules/card_loader.h"
#include "ui/cards/tests/cards_fixture.h"
#include "ui/cards/views/amulet_views.h"
#include "ui/cards/views/card_texts.h"
#include "ui/cards/views/card_views.h"

namespace kt::test {
namespace {

class CatalogueTest : public CardViewsTest {};

TEST_F(CatalogueTest, EveryCardOfEverySetRenders) {
    const std::vector<std::string> sets = {"cards", "starwick", "briarmoor", "skyloom"};
    std::vector<std::filesystem::path> textFiles;
    for (const auto& s : sets) textFiles.push_back(SourceDir() / "assets/bundles" / s / "texts_en.json");
    // The texts of the four sets go into one lookup before the first view is made, so a card is
    // not limited to the texts of its own set.
    const CardTexts texts = CardTexts::Load(textFiles);
    services.texts = texts.Lookup();
    services.testBrackets = false;  // a missing text must show up here as its marker
    // Capturing starts before the state and the views exist, so the log counts at the end cover
    // everything built from here on, but not the loading of the texts above.
    ScopedLogCapture log;
    auto gs = NewState();
    int advancements = 0, tarns = 0, leaders = 0, amulets = 0;
    // The design's name goes into each message, because one loop body serves every design and a
    // failure would not otherwise tell which one broke.
    auto expectText = [](const QString& text, const std::string& design) {
        EXPECT_FALSE(text.contains("[*")) << design << ": " << text.toStdString();
        EXPECT_FALSE(text.contains("{{")) << design << ": an icon token left in " << text.toStdString();
    };
    for (const auto& set : sets) {
        const CardBundle bundle = CardBundle::Load(SourceDir() / "assets/bundles" / set);
        for (const auto& d : bundle.AdvancementDesigns()) {
            // Every design is put into Upper, since the view is initialised from the Advancement
            // alone and no card has to hold it.
            Advancement& a = gs->GetAdvancementIndex().CreateAndAddSingleFromData(*d, eSlot::Upper);
            AdvancementCardUI view(services, false, nullptr);
            view.Init(AdvancementRef(a), *gs, gs->Players[0]);
            expectText(view.Info()->name(), d->ObjectName);
            for (auto* row : view.Info()->ShownRows()) expectText(row->text(), d->ObjectName);
            // A design without a visible vertical label has no text to check there.
            if (view.Vertical()->labelShown()) expectText(view.Vertical()->text(), d->ObjectName);
            EXPECT_NE(view.Visuals(), nullptr) << d->ObjectName;
            ++advancements;
        }
        for (const auto& d : bundle.TarnCardDesigns()) {
            TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), d.get()));
            TarnCardUI view(services, nullptr);
            view.Init(TarnCardRef(t), *gs, 0);
            expectText(view.name(), d->ObjectName);
            expectText(view.description(), d->ObjectName);
            EXPECT_NE(view.Visuals(), nullptr) << d->ObjectName;
            ++tarns;
        }
        const auto& ls = bundle.LeaderDesigns();
        // The two faces of a leader stand next to each other in the list, so i takes 0, 2, 4 and
        // the partner is i + 1. Comparing i + 1 with the size also copes with an empty list and
        // never reads past an unpaired last entry.
        for (std::size_t i = 0; i + 1 < ls.size(); i += 2) {
            Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*ls[i], *ls[i + 1]);
            for (bool other : {false, true}) {
                ReversableLeaderUI view(services, nullptr);
                view.Init(AdvancementRef(l), *gs, other, 0);
                expectText(view.Info()->name(), ls[i]->ObjectName);
                EXPECT_TRUE(view.Info()->finalVPShown());
                // This counts faces, not leaders: it rises by two for each pair, so the check for
                // more than 10 needs at least six leaders.
                ++leaders;
            }
        }
        for (const auto& d : bundle.AmuletDesigns()) {
            // The running count doubles as the id. It goes up only after both faces are drawn, so
            // they show the same amulet and the next design gets a new id.
            const Amulet a = Amulet::Create(amulets, d.get());
            for (bool active : {true, false}) {
                AmuletUI view(services, nullptr);
                view.InitAsState(a, active);
                expectText(view.title(), d->ObjectName);
                expectText(view.description(), d->ObjectName);
                expectText(view.preDescription(), d->ObjectName);
            }
            ++amulets;
        }
    }
    // Without these lower bounds a bundle that loaded no designs would pass, as its loops would
    // check nothing.
    EXPECT_GT(advancements, 60);
    EXPECT_GT(tarns, 30);
    EXPECT_GT(leaders, 10);
    EXPECT_GT(amulets, 3);
    // Every icon and slot tab the cards ask for is in the looks.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot find sprite"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace kt::test
