/*
 * Opens the real help scene with the English texts and walks its carousel forward by clicks and
 * back by messages, checking the panels' places as the slides run. SetUp loads the texts before
 * the scene, because the scene's content is built through `localise`. A separate test feeds the
 * content builder and the picture lookup with small made-up data and needs no host.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "dialogs_fixture.h"
#include "ui/framework/dialogs/help.h"

namespace kt::testing {
namespace {

class HelpTest : public DialogsTest {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can use `help` and
    // `carousel` without checking them.
    void SetUp() override {
        QFile f(QStringLiteral(KT_SOURCE_DIR "/assets/bundles/locale/en.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        texts = QJsonDocument::fromJson(f.readAll()).object();
        context->localise = [this](const QString& key) {
            // An unknown key comes back between asterisks, which lets a test spot a missing text
            // by its leading '*'.
            return texts.contains(key) ? texts.value(key).toString() : "*" + key + "*";
        };
        auto op = director->AddNewScene("HelpRoot");
        ASSERT_TRUE(host.StepUntil([&] { return op->IsComplete(); }));
        help = op->RootAs<HelpRoot>();
        ASSERT_TRUE(help);
        carousel = help->Carousel();
        ASSERT_TRUE(carousel);
    }
    template <class Items>
    static QStringList Texts(const Items& items) {
        QStringList out;
        for (auto* i : items) out << i->Text();
        return out;
    }
    QJsonObject texts;
    HelpRoot* help = nullptr;
    FAQCarousel* carousel = nullptr;
};

TEST_F(HelpTest, TheCarouselSlidesFromSectionsToQuestionsToAnAnswerAndBack) {
    // The content comes from the locale bundle: every section has questions and answers.
    ASSERT_EQ(help->Data().sections.size(), 3u);
    for (const auto& s : help->Data().sections) {
        EXPECT_GE(s.faqs.size(), 3u) << s.name.toStdString();
        for (const auto& q : s.faqs) EXPECT_FALSE(q.content.startsWith('*')) << q.title.toStdString();
    }
    EXPECT_EQ(Texts(carousel->Main()->Items()), (QStringList{"Playing a turn", "Cards and markets", "Scoring and the end"}));
    EXPECT_EQ(carousel->CurrentPanel(), 0);
    // The panels lie side by side, one carousel width apart: 0, width and 2 * width at the start.
    // Sliding to a panel brings its x to 0 and pushes the main one to -width.
    const double width = carousel->width();
    EXPECT_EQ(carousel->Section()->x(), width);
    EXPECT_EQ(carousel->Question()->x(), 2 * width);

    carousel->Main()->Items()[1]->OnPointerClick();
    // The panel number changes with the click, while the positions follow over the next frames.
    EXPECT_EQ(carousel->CurrentPanel(), 1);
    // Guarded pointers, since these items are destroyed later in the test and raw ones would
    // dangle.
    QList<QPointer<FAQListItem>> firstItems;
    for (auto* i : carousel->Section()->Items()) firstItems << i;
    EXPECT_EQ(Texts(carousel->Section()->Items()),
              (QStringList{"What is an Advancement?", "What is a Tarn card?", "When are the markets refilled?"}));
    // One panel over takes 0.35 s.
    host.Steps(20);
    // The slide ends between the 20th and the 22nd step: at about 1/60 s a step that is 0.333 s
    // and 0.367 s, either side of 0.35 s.
    EXPECT_GT(carousel->Section()->x(), 0);
    host.Steps(2);
    EXPECT_EQ(carousel->Section()->x(), 0);
    EXPECT_EQ(carousel->Main()->x(), -width);

    carousel->Section()->Items()[2]->OnPointerClick();
    EXPECT_EQ(carousel->CurrentPanel(), 2);
    QuestionPanel* q = carousel->Question();
    EXPECT_EQ(q->Title(), "When are the markets refilled?");
    EXPECT_TRUE(q->Content().contains("end of the buyer's turn"));
    EXPECT_FALSE(q->HasImage());
    host.Steps(22);
    EXPECT_EQ(q->x(), 0);

    // Thumbs up and down give the same thank-you; another question brings the prompt back.
    for (bool up : {true, false}) {
        // Setting a question resets the prompt and the thank-you, so the second pass does not
        // inherit the state left by the first.
        q->SetData(help->Data().sections[1].faqs[0]);
        EXPECT_TRUE(q->WasThisHelpful()->isVisible());
        EXPECT_FALSE(q->ThankYou()->isVisible());
        up ? q->OnThumbsUp() : q->OnThumbsDown();
        EXPECT_TRUE(q->ThankYou()->isVisible());
        // The thank-you is visible at once, but the prompt goes only when the fade has run; 25
        // steps cover it.
        host.Steps(25);
        EXPECT_FALSE(q->WasThisHelpful()->isVisible());
        EXPECT_EQ(q->ThankYou()->opacity(), 1.0);
    }

    // Back two panels at once: still 0.35 s. The other section's list is built afresh.
    GameMessage::SendMsgUp(carousel->Question()->childItems().front(), NavigateBack::staticInstance);
    // No frame passes between the two messages, so the second arrives before the first slide has
    // moved, and the number goes from 2 to 0.
    GameMessage::SendMsgUp(carousel->Section()->childItems().front(), NavigateBack::staticInstance);
    EXPECT_EQ(carousel->CurrentPanel(), 0);
    host.Steps(22);
    EXPECT_EQ(carousel->Main()->x(), 0);
    carousel->Main()->Items()[0]->OnPointerClick();
    for (const auto& old : firstItems) EXPECT_TRUE(old.isNull());
    EXPECT_EQ(carousel->Section()->Items().size(), help->Data().sections[0].faqs.size());
    EXPECT_EQ(carousel->Section()->Items()[0]->Text(), "What happens on my turn?");
}

TEST(HelpContentTest, PicturesAreFoundByPartOfTheirName) {
    SpriteList sprites{{"faq_Spoilage", "faq_market_row"}, [](const QString& n) { return "image://faq/" + n; }};
    // The part is matched without regard to case: "MARKET" finds "faq_market_row".
    EXPECT_EQ(sprites.GetSprite("MARKET"), "image://faq/faq_market_row");
    EXPECT_EQ(sprites.GetSprite("cow"), std::nullopt);  // logged
    // Sections end at the first missing name, questions at the first missing title.
    QMap<QString, QString> keys{{"faq_0_name", "A"}, {"faq_0_0_title", "Q"}, {"faq_0_0_content", "C"},
                                {"faq_0_0_image", "spoil"}, {"faq_0_2_title", "skipped"}, {"faq_2_name", "skipped"}};
    // faq_0_1_title is missing, so section 0 ends after one question and faq_0_2_title is not
    // reached; faq_1_name is missing, so faq_2_name is not reached either. The image stays the raw
    // "spoil", not a sprite's address.
    const FAQAllData all = BuildFAQContent([&](const QString& k) { return keys.value(k); },
                                           [&](const QString& k) { return keys.contains(k); });
    ASSERT_EQ(all.sections.size(), 1u);
    ASSERT_EQ(all.sections[0].faqs.size(), 1u);
    EXPECT_EQ(all.sections[0].faqs[0].image, "spoil");
}

}  // namespace
}  // namespace kt::testing
