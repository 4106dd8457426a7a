#include "ui/kit/text/rich_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <memory>

#include "ui/kit/text/icon_glyphs.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/symbols.h"

namespace kt {
namespace {

QString Img(const char* name, int px) {
    return QStringLiteral("<img src=\"image://kt/icon/%1\" width=\"%2\" height=\"%2\" align=\"middle\">").arg(QLatin1String(name)).arg(px);
}

TEST(RichTextTest, ConvertsTokensSymbolsSizesAndBreaks) {
    const QString mana = Img("mana", 22), wild = Img("wildcost", 22);  // 18 px text, icons 1.2 × as tall
    const struct {
        QString in, out;
    } cases[] = {
        {"Gain 2 {{mana}}.", "Gain 2 " + mana + "."},
        {"{{wildcost}}", wild},  // one icon, not "wild" followed by text
        {"{{wild_cost}} {{vp}}", wild + " " + Img("turnvp", 22)},  // the card texts' spellings
        {QString::fromStdString(Symbols::Mana) + " now", mana + " now"},  // the table's character
        {QString(QChar(0xE102)), Img("endturn", 22)},                // the buttons from U+E100
        {"{{unknown}} {{mana", "{{unknown}} {{mana"},                // left as written
        {"a\nb", "a<br>b"},
        {"x{{nbsp}}y", QString("x") + QChar(0x00A0) + "y"},
        {"<b>Bold</b> <i>it</i>", "<b>Bold</b> <i>it</i>"},
        {"Name\n<size=12>Sub {{mana}}</size>", "Name<br><font size=\"1\">Sub " + Img("mana", 14) + "</font>"},
        {"<size=36>Big</size>", "<font size=\"6\">Big</font>"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToStyledText(c.in), c.out) << c.in.toStdString();
}

// An icon takes its own width in a label and no more: punctuation written against it stays
// against it ("{{wild}},"), and the icon keeps to the word beside it when the line wraps.
// StyledText stands an image in with as many spaces as cover it, which left a gap after every
// icon; the kit's labels lay the converted text out as RichText.
TEST(RichTextTest, AnIconInALabelTakesItsWidthAndNoMore) {
    testing::UiTestHost host;
    auto width = [&](const QString& text) {
        QQmlComponent c(&host->engine());
        c.setData(QByteArrayLiteral("import QtQuick\nText { font.pixelSize: 18; textFormat: ") + kLabelTextFormat +
                      "; text: \"" + text.toUtf8().replace('"', "\\\"") + "\" }",
                  QUrl("qrc:/rich_text_test.qml"));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(c.create()));
        EXPECT_TRUE(item) << c.errorString().toStdString();
        return item ? item->implicitWidth() : 0.0;
    };
    const double word = width(QStringLiteral("Paid,"));
    const double withIcon = width(ToStyledText(QStringLiteral("Paid{{wild}},")));
    EXPECT_NEAR(withIcon - word, 22, 1.5) << "the icon is 22 px wide at 18 px text";
}

TEST(RichTextTest, RelativeSizesPickTheNearestStep) {
    const std::pair<int, int> cases[] = {{18, 3}, {12, 1}, {14, 2}, {22, 4}, {27, 5}, {36, 6}, {60, 7}, {1, 1}};
    for (const auto& [px, step] : cases) EXPECT_EQ(RelativeFontSize(px, 18), step) << px;
}

// Every icon character and token of the rules' table shows as the icon of the same name.
TEST(RichTextTest, TheRulesSymbolsAllHaveIcons) {
    for (const auto& g : IconGlyphs()) {
        if (!g.token || !g.codePoint) continue;
        // The rules know the card texts' spelling of the token.
        const std::string fromRules = Symbols::ReplaceTokens("{{" + std::string(g.alias ? g.alias : g.token) + "}}");
        EXPECT_EQ(ToStyledText(QString::fromStdString(fromRules)), ToStyledText(QStringLiteral("{{%1}}").arg(QLatin1String(g.token))))
            << g.token;
        EXPECT_EQ(ReplaceIconTokens(QStringLiteral("{{%1}}").arg(QLatin1String(g.token))), QString::fromStdString(fromRules)) << g.token;
    }
    for (const auto* s : {&Symbols::Mana, &Symbols::Decay, &Symbols::Growth, &Symbols::WildSpiritCost, &Symbols::CurseToken}) {
        EXPECT_TRUE(ToStyledText(QString::fromStdString(*s)).startsWith("<img")) << *s;
    }
}

TEST(RichTextTest, PreferredSizeWrapsToTheGivenWidth) {
    testing::EnsureApplication();
    QFont f("Noto Sans");
    f.setPixelSize(18);
    const QString text = ToStyledText("Gain 2 {{mana}} and 1 {{growth}} every turn while the tarn is calm.");
    const QSizeF wide = PreferredSize(text, f, 0), narrow = PreferredSize(text, f, 160);
    EXPECT_LE(narrow.width(), 160.5);
    EXPECT_GT(narrow.height(), wide.height() * 2);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// The icons a text shows, by token (either spelling) or by character, each once in the order
// first shown; an unknown token and a text without icons name none.
TEST(IconNamesIn, NamesEachIconOfATextOnceInOrder) {
    const QString mana = QString::fromUcs4(std::u32string(1, IconByName(QStringLiteral("mana"))->codePoint).c_str());
    const struct {
        const char* name;
        QString text;
        QStringList names;
    } cases[] = {
        {"tokens", QStringLiteral("+1 {{mana}} and 2 {{decay}}"), {QStringLiteral("mana"), QStringLiteral("decay")}},
        {"an alias", QStringLiteral("{{vp}} then {{final_vp}}"), {QStringLiteral("turnvp"), QStringLiteral("finalvp")}},
        {"characters and tokens, once each", mana + QStringLiteral(" {{mana}} {{sky}}") + mana,
         {QStringLiteral("mana"), QStringLiteral("sky")}},
        {"a third brace", QStringLiteral("{{{forest}}"), {QStringLiteral("forest")}},
        {"styled for the screen", ToStyledText(QStringLiteral("the {{forest}} become {{wild}}")),
         {QStringLiteral("forest"), QStringLiteral("wild")}},
        {"unknown and unclosed", QStringLiteral("{{nothing}} {{mana"), {}},
        {"plain", QStringLiteral("Draw a card."), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IconNamesIn(c.text), c.names);
    }
}

}  // namespace
}  // namespace kt
