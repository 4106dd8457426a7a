// The currency exchange dialog: what each press chooses against the allowance (one choice that
// replaces itself, or steps that add up), when confirm opens, the mana preset, the victory points
// the choice would give, and kinds of token it cannot show.

#include "ui/dialogs/tests/dialogs_fixture.h"  // first: rules before Qt

#include <QPointer>

#include "engine/log.h"
#include "ui/dialogs/currency_exchange_dialog.h"

namespace kt::testing {
namespace {

using T = eCurrencyExchangeTokenType;
// Mana is kept out of this set on purpose. Offered alone, mana opens with a preset choice, while
// these kinds open with nothing chosen.
constexpr eAbilityBenefits kSpirits = eAbilityBenefits::ForestSpirit | eAbilityBenefits::SkySpirit |
                                      eAbilityBenefits::AnimalSpirit | eAbilityBenefits::WildSpirit;

// The expected amounts below are worked out from these holdings, so changing one moves them.
// Animal at 0 gives an entry that is spent from the start, sky at 1 runs out after one press, and
// mana at 5 covers the largest preset, 4.
Currency Holdings() {
    Currency c;
    c.ForestSpirit = 2;
    c.SkySpirit = 1;
    c.AnimalSpirit = 0;
    c.WildSpirit = 3;
    c.Mana = 5;
    return c;
}

class ExchangeTest : public DecisionDialogsTest {
protected:
    // The step size and the preview function keep the request's own defaults here. Tests that need
    // others set them on the returned value before opening.
    static CurrencyExchangeDialogRequest Request(eAbilityBenefits inputs, eAbilityBenefits outputs, int32_t allowance) {
        CurrencyExchangeDialogRequest r;
        r.playerCurrency = Holdings();
        r.inputs = inputs;
        r.outputs = outputs;
        r.maxTokens = allowance;
        return r;
    }
    // Gives nullptr when the open dialog offers no entry of that kind. Most callers use the result
    // directly, so they may ask only for kinds covered by their request's inputs.
    CurrencyExchangeTokenEntry* Entry(KTCurrencyExchangeDialogRoot& d, T type) {
        for (auto* e : d.Entries())
            if (e->TokenType() == type) return e;
        return nullptr;
    }
};

// A press: add (+1) or take back (-1) one step of a kind.
struct Step {
    T kind;
    // Only the sign counts: the loop below adds when this is above 0 and takes back otherwise.
    int dir;
};

TEST_F(ExchangeTest, WhatThePressesChooseAgainstTheAllowance) {
    struct Case {
        const char* name;
        eAbilityBenefits inputs;
        // Picks the output of the request. With TurnVP a partial choice may be confirmed;
        // otherwise the output is WildSpirit and the whole allowance must be used first.
        bool exchange;  // TurnVP among the outputs
        // The allowance counts tokens, not presses. With allowance 4 and increment 2, two presses
        // use it up.
        int32_t allowance, increment;
        std::vector<Step> presses;
        Currency want;
        // The allowance less the tokens chosen: a preset of 4 mana out of 5 leaves 1, and one step
        // of 2 back leaves 3.
        int remaining;
        // Also decides how the row ends: by confirming when true, by cancelling when false.
        bool confirm;
    };
    const Currency none;
    const Case cases[] = {
        {"one choice: the second press replaces the first", kSpirits, false, 1, 1, {{T::Forest, 1}, {T::Wild, 1}},
         none.With(&Currency::WildSpirit, 1), 0, true},
        {"one choice: a take-back empties it", kSpirits, false, 1, 1, {{T::Forest, 1}, {T::Forest, -1}}, none, 1, false},
        {"one choice: nothing chosen yet", kSpirits, false, 1, 1, {}, none, 1, false},
        {"steps: a token choice needs the whole allowance", kSpirits, false, 2, 1, {{T::Forest, 1}},
         none.With(&Currency::ForestSpirit, 1), 1, false},
        {"steps: the whole allowance, over two kinds", kSpirits, false, 2, 1, {{T::Forest, 1}, {T::Sky, 1}},
         none.With(&Currency::ForestSpirit, 1).With(&Currency::SkySpirit, 1), 0, true},
        {"steps: a press beyond the allowance is ignored", kSpirits, false, 2, 1,
         {{T::Forest, 1}, {T::Sky, 1}, {T::Wild, 1}},
         none.With(&Currency::ForestSpirit, 1).With(&Currency::SkySpirit, 1), 0, true},
        {"exchange: anything chosen may be confirmed", kSpirits, true, 3, 1, {{T::Wild, 1}},
         none.With(&Currency::WildSpirit, 1), 2, true},
        {"exchange: steps of two", kSpirits, true, 4, 2, {{T::Wild, 1}, {T::Forest, 1}},
         none.With(&Currency::WildSpirit, 2).With(&Currency::ForestSpirit, 2), 0, true},
        {"exchange: nothing chosen", kSpirits, true, 3, 1, {}, none, 3, false},
        {"mana preset: the largest multiple of the step", eAbilityBenefits::Mana, true, 5, 2, {},
         none.With(&Currency::Mana, 4), 1, true},
        {"mana preset: a further step would pass the allowance", eAbilityBenefits::Mana, true, 5, 2, {{T::Mana, 1}},
         none.With(&Currency::Mana, 4), 1, true},
        {"mana preset: one step back", eAbilityBenefits::Mana, true, 5, 2, {{T::Mana, -1}},
         none.With(&Currency::Mana, 2), 3, true},
        {"mana preset of nothing: confirm at once", eAbilityBenefits::Mana, false, 0, 1, {}, none, 0, true},
    };
    // One dialog serves the whole table, so the rows also check that Open clears the previous
    // choice. "Exchange: nothing chosen" follows a row that confirmed four tokens and must still
    // start from none.
    auto* d = Make<KTCurrencyExchangeDialogRoot>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrencyExchangeDialogRequest r =
            Request(c.inputs, c.exchange ? eAbilityBenefits::TurnVP : eAbilityBenefits::WildSpirit, c.allowance);
        r.inputIncrement = c.increment;
        // Optional, because a cancel answers with no value while a confirm may answer with an
        // empty Currency, as the last row does with its allowance of 0.
        std::vector<std::optional<Currency>> got;
        d->Open(r, *gs, [&](std::optional<Currency> x) { got.push_back(x); });
        Settle();
        for (const Step& s : c.presses) {
            CurrencyExchangeTokenEntry* e = Entry(*d, s.kind);
            ASSERT_NE(e, nullptr);
            // One call moves a whole step, so with increment 2 a single SelectToken chooses two
            // tokens.
            if (s.dir > 0) e->SelectToken();
            else e->RemoveSelection();
        }
        EXPECT_EQ(d->Chosen(), c.want);
        EXPECT_EQ(d->Remaining(), c.remaining);
        EXPECT_EQ(d->AcceptInteractable(), c.confirm);
        if (c.confirm) {
            d->OnCompletePressed();
            // Checked before any further frame is run, so the answer has to arrive during the
            // press itself, and exactly once.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0], c.want);
            // The same choice also leaves through the dialog's task as a list of ids. Turning it
            // back into a Currency checks that both ways out agree.
            EXPECT_EQ(IdsToCurrency(d->Task()->Result()), c.want);
        } else {
            d->OnCancelPressed();
            ASSERT_EQ(got.size(), 1u);
            EXPECT_FALSE(got[0]);
        }
        // Lets the closing dialog finish hiding before the next row opens it again.
        Settle();
    }
    delete d;
}

TEST_F(ExchangeTest, EachEntryShowsWhatIsLeftOfItsKind) {
    auto* d = Make<KTCurrencyExchangeDialogRoot>();
    // Mana beside other kinds is not preset: a preset would use up the allowance of 3, and the sky
    // press below would then be refused.
    CurrencyExchangeDialogRequest r = Request(kSpirits | eAbilityBenefits::Mana, eAbilityBenefits::TurnVP, 3);
    d->Open(r, *gs);
    Settle();
    std::vector<T> kinds;
    for (auto* e : d->Entries()) kinds.push_back(e->TokenType());
    // The order is part of the check: spirits first, mana last.
    EXPECT_EQ(kinds, (std::vector<T>{T::Forest, T::Sky, T::Animal, T::Wild, T::Mana}));
    // No animal spirit: shown spent and not selectable.
    EXPECT_EQ(Entry(*d, T::Animal)->Amount(), 0);
    EXPECT_TRUE(Entry(*d, T::Animal)->Expended());
    EXPECT_FALSE(Entry(*d, T::Animal)->IsSelectable());
    // The only sky spirit chosen: none left of it, and it may be taken back.
    Entry(*d, T::Sky)->SelectToken();
    // Amount is what is held less what is chosen, here 1 - 1 = 0. The entry stays in place so that
    // the token can be taken back.
    EXPECT_EQ(Entry(*d, T::Sky)->Amount(), 0);
    EXPECT_FALSE(Entry(*d, T::Sky)->IsSelectable());
    EXPECT_TRUE(Entry(*d, T::Sky)->IsRemovable());
    EXPECT_EQ(Entry(*d, T::Sky)->Chosen(), 1);
    Entry(*d, T::Sky)->RemoveSelection();
    EXPECT_EQ(Entry(*d, T::Sky)->Amount(), 1);
    EXPECT_FALSE(Entry(*d, T::Sky)->IsRemovable());
    d->OnCancelPressed();
    Settle();

    // Reused for mana alone: the first entry counts only mana now.
    r.inputs = eAbilityBenefits::Mana;
    // Two of the five mana are preset, which leaves the 3 expected below.
    r.maxTokens = 2;
    d->Open(r, *gs);
    Settle();
    // An assertion that stops the test, since the next lines index the first entry.
    ASSERT_EQ(d->Entries().size(), 1u);
    EXPECT_EQ(d->Entries()[0]->TokenType(), T::Mana);
    EXPECT_EQ(d->Entries()[0]->Amount(), 3);
    EXPECT_EQ(d->Chosen(), Currency{}.With(&Currency::Mana, 2));
    delete d;
}

TEST_F(ExchangeTest, OnceTheAllowanceIsUsedNoKindOffersMore) {
    auto* d = Make<KTCurrencyExchangeDialogRoot>();
    // Two forest, one sky and three wild are held, so after two presses it is the allowance that
    // blocks wild and forest, not the holdings.
    d->Open(Request(kSpirits, eAbilityBenefits::TurnVP, 2), *gs);
    Settle();
    Entry(*d, T::Forest)->SelectToken();
    EXPECT_TRUE(Entry(*d, T::Wild)->IsSelectable());
    Entry(*d, T::Sky)->SelectToken();
    // Wild and forest are still held, but the allowance is spent: their add keys are off.
    EXPECT_FALSE(Entry(*d, T::Wild)->IsSelectable());
    EXPECT_FALSE(Entry(*d, T::Forest)->IsSelectable());
    EXPECT_TRUE(Entry(*d, T::Forest)->IsRemovable());
    // Amount follows the holdings, not the allowance, so wild still shows 3 while it cannot be
    // added.
    EXPECT_EQ(Entry(*d, T::Wild)->Amount(), 3);
    // Taking back one token frees one of the allowance, which has to reopen the other kinds as
    // well as the one pressed.
    Entry(*d, T::Sky)->RemoveSelection();
    EXPECT_TRUE(Entry(*d, T::Wild)->IsSelectable());
    EXPECT_TRUE(Entry(*d, T::Forest)->IsSelectable());
    delete d;
}

TEST_F(ExchangeTest, TheExchangeShowsTheVictoryPointsTheChoiceWouldGive) {
    auto* d = Make<KTCurrencyExchangeDialogRoot>();
    CurrencyExchangeDialogRequest r = Request(kSpirits, eAbilityBenefits::TurnVP, 3);
    // Two points for each wild or forest spirit, so that the preview differs from the plain token
    // count: one wild gives 2, wild and forest together give 4.
    r.modifier = [](Currency c) { return Currency{}.With(&Currency::TurnVP, 2 * (c.WildSpirit + c.ForestSpirit)); };
    d->Open(r, *gs);
    Settle();
    EXPECT_TRUE(d->Exchanging());
    EXPECT_EQ(d->PreviewVP(), 0);
    Entry(*d, T::Wild)->SelectToken();
    EXPECT_EQ(d->PreviewVP(), 2);
    Entry(*d, T::Forest)->SelectToken();
    EXPECT_EQ(d->PreviewVP(), 4);
    Entry(*d, T::Wild)->RemoveSelection();
    EXPECT_EQ(d->PreviewVP(), 2);
    // The fixture's localise puts "text of " before the key, so these lines check which key was
    // asked for, not any wording.
    EXPECT_EQ(d->titleText(), "text of ui_exchange_tokens_title");
    EXPECT_EQ(d->remainingLabel(), "text of ui_exchange_input");
    d->OnCancelPressed();
    Settle();
    // A token choice shows no preview, and an exchange without a preview function shows none.
    r.outputs = eAbilityBenefits::WildSpirit;
    d->Open(r, *gs);
    Settle();
    // The preview function is still set in the request, so it is the outputs alone that make this
    // a token choice.
    EXPECT_FALSE(d->Exchanging());
    EXPECT_EQ(d->titleText(), "text of ui_select_token_title");
    d->OnCancelPressed();
    Settle();
    r.outputs = eAbilityBenefits::TurnVP;
    r.modifier = nullptr;
    d->Open(r, *gs);
    Settle();
    // Choosing a token must not call the empty function; the preview simply stays at 0.
    Entry(*d, T::Wild)->SelectToken();
    EXPECT_EQ(d->PreviewVP(), 0);
    delete d;
}

TEST_F(ExchangeTest, AStaleEntryOfAClosedRunChangesNothing) {
    auto* d = Make<KTCurrencyExchangeDialogRoot>();
    // With no output named, this is a token choice with an allowance of 1, so one press is enough
    // to confirm.
    CurrencyExchangeDialogRequest r = Request(kSpirits, eAbilityBenefits::None, 1);
    d->Open(r, *gs);
    Settle();
    // The pointer is kept across the close and pressed again afterwards, so the entries have to
    // outlive the run that made them.
    CurrencyExchangeTokenEntry* forest = Entry(*d, T::Forest);
    forest->SelectToken();
    EXPECT_EQ(d->ExchangedTokens(), 1);
    d->OnCompletePressed();
    Settle();
    forest->SelectToken();
    // The choice stays readable after the close, and the late press has not altered it.
    EXPECT_EQ(d->Chosen(), Currency{}.With(&Currency::ForestSpirit, 1));
    delete d;
}

TEST_F(ExchangeTest, AKindItCannotShowIsLoggedAndCancelledNeverACrash) {
    // Built without a dialog, so that what Init throws reaches the test directly. Through Open,
    // the same kinds end as a logged cancel.
    CurrencyExchangeTokenEntry entry(nullptr, nullptr);
    EXPECT_THROW(entry.Init(static_cast<T>(3), Holdings(), 1), std::out_of_range);
    EXPECT_THROW(entry.Init(T::SpiritTokens, Holdings(), 1), std::out_of_range);
    EXPECT_THROW((void)TokenCounter(T::All), std::out_of_range);

    auto* d = Make<KTCurrencyExchangeDialogRoot>();
    CurrencyExchangeDialogRequest r = Request(kSpirits, eAbilityBenefits::None, 1);
    struct Case {
        const char* name;
        std::vector<T> kinds;
        int32_t increment, allowance;
        const char* logged;
    };
    // The first row puts a valid kind before the unknown one: a single bad kind cancels the whole
    // request instead of being left out.
    const Case cases[] = {
        {"an unknown kind", {T::Forest, static_cast<T>(3)}, 1, 1, "Unknown CurrencyExchangeTokenType"},
        {"a composite kind", {T::All}, 1, 1, "Unknown CurrencyExchangeTokenType"},
        {"no kind", {}, 1, 1, "no token kind offered"},
        {"an increment of 0", {T::Forest}, 0, 1, "an increment below 1"},
        {"a negative allowance", {T::Forest}, 1, -1, "a negative allowance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the count below holds that row's errors alone.
        ScopedLogCapture log;
        r.inputIncrement = c.increment;
        r.maxTokens = c.allowance;
        std::vector<std::optional<Currency>> got;
        // The kinds are passed outright, which lets a row offer values that the inputs flags would
        // not lead to.
        d->Open(r, *gs, [&](std::optional<Currency> x) { got.push_back(x); }, c.kinds);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_FALSE(got[0]);
        // The refusal happens inside Open, with no frame run, so the next row can open the dialog
        // at once.
        EXPECT_FALSE(d->IsOpen());
        EXPECT_EQ(log.Count(LogLevel::Error, c.logged), 1);
    }
    // Inputs offering no single kind, through the plain entry point.
    r.inputs = eAbilityBenefits::TurnVP;
    r.inputIncrement = 1;
    std::vector<std::optional<Currency>> got;
    d->Open(r, *gs, [&](std::optional<Currency> x) { got.push_back(x); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    delete d;
}

}  // namespace
}  // namespace kt::testing
