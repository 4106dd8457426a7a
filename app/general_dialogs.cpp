/*
 * Shows the front end's dialogs and drives how they open, take an answer and close. The glass
 * dialogs share one animator, which pops the body up small, turns it and then grows it, and plays
 * this backwards on closing. The text input dialogs add a per-frame cancel hook and filter what is
 * typed, while the title overlays keep their root visible and show or hide only its children.
 * Animations are routines that wait on tweens of the host, so the dialogs need their context
 * before they can run one. Tweens carry ids built from their item, which lets a new transition
 * stop those of the one before.
 */
#include "app/general_dialogs.h"

#include "social/kt_achievement.h"
#include "app/local_scores.h"

#include <QKeyEvent>
#include <QQmlEngine>

#include "app/kessa_tarn_settings.h"
#include "foundation/chat_filter.h"
#include "foundation/symbols.h"
#include "ui/framework/scene_director.h"
#include "ui/framework/ui_utils.h"
#include "ui/host/host.h"
#include "ui/host/tween.h"

namespace kt {

namespace {

// Waits `seconds` of the host's scaled time.
Routine Wait(TweenRunner& tweens, double seconds) {
    // The setter does nothing: the tween from 0 to 1 is run only for the time it takes, so the
    // wait keeps to the same clock as the animations beside it.
    auto wait = tweens.To([] { return TweenValue(0.0); }, [](const TweenValue&) {}, TweenValue(1.0), seconds);
    co_await wait;
}

// The item's address keeps the same word apart on two items, so killing the "fade" of the backdrop
// leaves the "fade" of the dialog running. SetId and Kill must build the id from the same item and
// word, or the tween is not found.
std::string IdOf(const QQuickItem* item, const char* what) {
    return "kt.dialog." + std::to_string(reinterpret_cast<std::uintptr_t>(item)) + "." + what;
}

// The fallback is returned for a null item, a missing property, or a size with a negative side. A
// size of 0 by 0 counts as valid and is passed on.
QSizeF SizeProperty(const QQuickItem* item, const char* name, QSizeF fallback) {
    const QVariant v = item ? item->property(name) : QVariant();
    return v.isValid() && v.toSizeF().isValid() ? v.toSizeF() : fallback;
}

}  // namespace

// ---- KTGameDialogAnimator ----------------------------------------------------------------------

KTGameDialogAnimator::KTGameDialogAnimator(TweenRunner& tweens, const FrontEnd* frontEnd, QQuickItem* fade,
                                           QQuickItem* dialogFade, QQuickItem* body)
    : _tweens(&tweens), _frontEnd(frontEnd), _fade(fade), _dialogFade(dialogFade), _body(body) {
    ReadSizes();
}

// Each size is its own fallback, so a body that does not give one leaves the last known value in
// force.
void KTGameDialogAnimator::ReadSizes() {
    // Read at every transition: the layout's sizes follow the window.
    openSize = SizeProperty(_body, "openSize", openSize);
    closedSize = SizeProperty(_body, "closedSize", closedSize);
}

// Stops what an earlier transition left running, so that it cannot pull against the values the
// next one sets. With backdrop false, a fade of the backdrop carries on.
void KTGameDialogAnimator::KillTweens(bool backdrop) {
    if (backdrop && _fade) _tweens->Kill(IdOf(_fade, "fade"));
    if (_dialogFade) _tweens->Kill(IdOf(_dialogFade, "fade"));
    if (_body) {
        _tweens->Kill(IdOf(_body, "size"));
        _tweens->Kill(IdOf(_body, "rot"));
        _tweens->Kill(IdOf(_body, "scale"));
    }
}

void KTGameDialogAnimator::Size(QSizeF size) {
    if (!_body) return;
    _body->setSize(size);
}

// Returns the running tween so that the caller can add an ease or a delay and choose whether to
// wait for it. Callers check _body first, as the id is made from it.
std::shared_ptr<ValueTween> KTGameDialogAnimator::SizeTo(QSizeF size, double duration) {
    // The tween can outlast the item, so its functions hold a guarded pointer and do nothing once
    // the body is destroyed.
    QPointer<QQuickItem> body = _body;
    auto t = _tweens->To([body] { return body ? TweenValue(body->width(), body->height()) : TweenValue(0.0, 0.0); },
                         [body](const TweenValue& v) { if (body) body->setSize({v.v[0], v.v[1]}); },
                         TweenValue(size.width(), size.height()), duration);
    t->SetLink(body);
    t->SetId(IdOf(body, "size"));
    return t;
}

std::shared_ptr<ValueTween> KTGameDialogAnimator::RotateTo(double degrees, double duration) {
    QPointer<QQuickItem> body = _body;
    auto t = _tweens->To([body] { return TweenValue(body ? body->rotation() : 0.0); },
                         [body](const TweenValue& v) { if (body) body->setRotation(v.v[0]); },
                         TweenValue(degrees), duration);
    t->SetLink(body);
    t->SetId(IdOf(body, "rot"));
    return t;
}

// Gives the fade the id that KillTweens looks for; a fade started directly on the runner would not
// be stopped by it.
static std::shared_ptr<ValueTween> FadeTo(TweenRunner& tweens, QQuickItem* item, double to, double duration) {
    auto t = tweens.Fade(item, to, duration);
    t->SetId(IdOf(item, "fade"));
    return t;
}

static std::shared_ptr<ValueTween> ScaleTo(TweenRunner& tweens, QQuickItem* item, double to, double duration) {
    auto t = tweens.Scale(item, to, duration);
    t->SetId(IdOf(item, "scale"));
    return t;
}

// Opens in two stages: the body appears at its closed size, scaling up in 0.08 s within a turn of
// 0.2 s, and only then grows to its open size. The old tweens are killed before the starting
// values are set, or they would overwrite them.
Routine KTGameDialogAnimator::TransitionIn() {
    ReadSizes();
    if (_frontEnd) _frontEnd->Play(KTSFXEvent::GameDialogOpen);
    KillTweens(true);
    if (_fade) {
        _fade->setOpacity(0);
        FadeTo(*_tweens, _fade, 1, kInDuration);
    }
    if (_dialogFade) {
        _dialogFade->setOpacity(0);
        FadeTo(*_tweens, _dialogFade, 1, 0.12);
    }
    // Without a body there is nothing to wait for: the routine ends here and the fades already
    // started run on by themselves.
    if (!_body) co_return;
    Size(closedSize);
    _body->setRotation(closedRot);
    _body->setScale(0);
    ScaleTo(*_tweens, _body, 1, 0.08);
    auto rot = RotateTo(openRot, 0.2);
    rot->SetEase(Ease::OutSine);
    co_await rot;
    // Other code runs during the wait, so the body is tested again before it is used.
    if (!_body) co_return;
    auto grow = SizeTo(openSize, kInDuration);
    grow->SetEase(Ease::OutSine);
    co_await grow;
}

// The way back: the body shrinks for 0.15 s, then turns away while it scales down and fades.
Routine KTGameDialogAnimator::TransitionOut() {
    ReadSizes();
    if (_frontEnd) _frontEnd->Play(KTSFXEvent::GameDialogClose);
    KillTweens(true);
    if (_fade) FadeTo(*_tweens, _fade, 0, kOutDuration);
    if (!_body) co_return;
    auto shrink = SizeTo(closedSize, 0.15);
    shrink->SetEase(Ease::InSine);
    co_await shrink;
    if (!_body) co_return;
    // The scale and the fade start late so that the turn is seen first: the turn takes 0.15 s, the
    // other two start at 0.18 s and end at 0.18 + 0.12 = 0.30 s. None of the three is awaited; the
    // wait below keeps the routine open meanwhile.
    ScaleTo(*_tweens, _body, 0, 0.12)->SetDelay(0.18);
    if (_dialogFade) FadeTo(*_tweens, _dialogFade, 0, 0.12)->SetDelay(0.18);
    RotateTo(closedRot, 0.15)->SetEase(Ease::InSine);
    co_await Wait(*_tweens, kOutDuration);
}

Routine KTGameDialogAnimator::TransitionInFromSubMenu() {
    ReadSizes();
    if (_frontEnd) _frontEnd->Play(KTSFXEvent::GameDialogOpen);
    // Coming back from a page of the same menu: the backdrop is already where it should be.
    KillTweens(true);
    if (_dialogFade) _dialogFade->setOpacity(1);
    if (!_body) co_return;
    // At scale 0 the body stays out of sight through the 0.25 s delay, although the dialog around
    // it is already at full opacity.
    Size(closedSize);
    _body->setRotation(closedRot);
    _body->setScale(0);
    ScaleTo(*_tweens, _body, 1, 0.06)->SetDelay(0.25);
    auto rot = RotateTo(openRot, kSubMenuDuration);
    rot->SetEase(Ease::OutSine)->SetDelay(0.25);
    co_await rot;
    if (!_body) co_return;
    auto grow = SizeTo(openSize, kSubMenuDuration);
    grow->SetEase(Ease::OutSine);
    co_await grow;
}

// Leaves for a page of the same menu: no closing sound, and the backdrop is not touched, so it
// stays up behind the page that follows.
Routine KTGameDialogAnimator::TransitionOutToSubMenu() {
    ReadSizes();
    KillTweens(false);
    if (!_body) co_return;
    auto shrink = SizeTo(closedSize, 0.15);
    shrink->SetEase(Ease::InSine);
    co_await shrink;
    if (!_body) co_return;
    // Both end at 0.24 + 0.03 = 0.27 s, exactly the wait below, so the caller goes on when the
    // body has just gone.
    ScaleTo(*_tweens, _body, 0, 0.03)->SetDelay(0.24);
    if (_dialogFade) FadeTo(*_tweens, _dialogFade, 0, 0.03)->SetDelay(0.24);
    RotateTo(closedRot, 0.15)->SetEase(Ease::InSine);
    co_await Wait(*_tweens, 0.27);
}

// ---- glass roots -------------------------------------------------------------------------------

namespace {
template <class Root>
KTGameDialogAnimator* AnimatorOf(Root* root, std::unique_ptr<KTGameDialogAnimator>& animator) {
    // Made at the first transition rather than in a constructor, because the tweens come from the
    // context. Until there is a context the result is null, and a later call tries again. The
    // items are taken once, at that moment.
    if (!animator && root->Context())
        animator = std::make_unique<KTGameDialogAnimator>(root->Context()->host->tweens(), root->App(),
                                                          root->Fade(), root->DialogFade(), root->Panel());
    return animator.get();
}
// A null animator ends the routine at once: the dialog then opens or closes with no animation and
// no sound.
Routine RunAnimator(KTGameDialogAnimator* animator, bool in) {
    if (!animator) co_return;
    if (in) co_await animator->TransitionIn();
    else co_await animator->TransitionOut();
}
}  // namespace

KTGameDialogAnimator* KTChoiceDialogRoot::Animator() { return AnimatorOf(this, _animator); }
Routine KTChoiceDialogRoot::TransitionIn() {
    // The layout comes first because the animator reads the panel's open and closed sizes when its
    // transition starts.
    ApplyLayoutForTransitionIn();
    return RunAnimator(Animator(), true);
}
Routine KTChoiceDialogRoot::TransitionOut() { return RunAnimator(Animator(), false); }
KTGameDialogAnimator* KTOKDialogRoot::Animator() { return AnimatorOf(this, _animator); }
Routine KTOKDialogRoot::TransitionIn() { return RunAnimator(Animator(), true); }
Routine KTOKDialogRoot::TransitionOut() { return RunAnimator(Animator(), false); }
KTGameDialogAnimator* KTMsgDialogRoot::Animator() { return AnimatorOf(this, _animator); }
Routine KTMsgDialogRoot::TransitionIn() { return RunAnimator(Animator(), true); }
Routine KTMsgDialogRoot::TransitionOut() { return RunAnimator(Animator(), false); }

// ---- text input --------------------------------------------------------------------------------

bool IsRefusedInputCharacter(QChar c, bool roomName) {
    // A QChar is one UTF-16 unit, so a character beyond the first plane arrives as two halves and
    // each must be refused by itself. U+1F600, for example, comes as 0xD83D and then 0xDE00, both
    // inside the surrogate range below.
    const char16_t u = c.unicode();
    if (roomName && (u == u' ' || u == u'/')) return true;
    return (u >= 0x2600 && u <= 0x27BF) ||  // miscellaneous symbols, dingbats
           (u >= 0x2B00 && u <= 0x2BFF) ||  // symbols and arrows
           (u >= 0xD800 && u <= 0xDFFF) ||  // either half of a character beyond the first plane
           u == 0xFE0E || u == 0xFE0F;      // text and emoji presentation selectors
}

// A refused character is answered with the null QChar. The text so far and the position play no
// part in the decision.
QChar KTInputDialogRoot::ValidateInput(const QString&, int, QChar addedChar) {
    return IsRefusedInputCharacter(addedChar, RoomNameRules()) ? QChar() : addedChar;
}

void KTInputDialogRoot::componentComplete() {
    InputDialogRoot::componentComplete();
    // Starts transparent, so nothing shows before TransitionIn fades it in.
    if (DialogFade()) DialogFade()->setOpacity(0);
}

// An opener may destroy the dialog while it still holds the focus: its frame hook goes with it.
KTInputDialogRoot::~KTInputDialogRoot() {
    if (_cancelHookId && _hookHost) _hookHost->frames().RemoveHook(_cancelHookId);
}

void KTInputDialogRoot::FocusGained() {
    // A non-zero id means the hook is already in place. A second one would overwrite the id, and
    // the first could then no longer be removed.
    if (!Context() || _cancelHookId) return;
    QuickHost& host = *Context()->host;
    // The host is remembered with the hook, so that removing it does not depend on the context
    // still being there.
    _hookHost = &host;
    // The press cancels and the release closes. A release whose press came before the dialog had
    // the focus finds _cancelled false and closes nothing.
    _cancelHookId = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host] {
        // Backspace in the field never reaches the action: the input system leaves it to the field.
        if (host.input().GetButtonDown(INPUT_ACTION_CANCEL)) Cancel();
        // Closes on the release, and only a dialog whose answer was cancelled.
        if (host.input().GetButtonUp(INPUT_ACTION_CANCEL) && _cancelled) CloseDialog();
    });
}

void KTInputDialogRoot::FocusLost() {
    if (_cancelHookId && _hookHost) _hookHost->frames().RemoveHook(_cancelHookId);
    // Cleared so that the next FocusGained adds a hook again and the destructor does not remove
    // this one twice.
    _cancelHookId = 0;
    InputDialogRoot::FocusLost();
}

void KTInputDialogRoot::Cancel() {
    if (App()) App()->Play(KTSFXEvent::Click);
    // Set before the base runs, so a submit that follows from the cancel is already dropped by
    // OnSubmitRoutine.
    _cancelled = true;
    InputDialogRoot::Cancel();
}

// Unlike the cancel key, the button has no release to wait for, so it cancels and closes in one
// go.
void KTInputDialogRoot::OnClosePressed() {
    Cancel();
    CloseDialog();
}

void KTInputDialogRoot::OnConfirmPressed() {
    OnSubmit(Input() ? Input()->property("text").toString() : QString());
}

Routine KTInputDialogRoot::TransitionIn() {
    // A dialog shown again after a cancel must accept an answer, so the flag is cleared at each
    // opening.
    _cancelled = false;
    if (!Context()) co_return;
    if (Fade()) Fade()->setOpacity(1);
    if (DialogFade()) co_await Context()->host->tweens().Fade(DialogFade(), 1, 0.2);
    if (Input()) Input()->forceActiveFocus();
}

Routine KTInputDialogRoot::TransitionOut() {
    if (!Context()) co_return;
    if (DialogFade()) co_await Context()->host->tweens().Fade(DialogFade(), 0, 0.2);
}

Routine KTInputDialogRoot::OnSubmitRoutine(QString text) {
    // A submit that arrives after a cancel is dropped before the click sounds or the base can
    // answer.
    if (_cancelled) co_return;
    if (App()) App()->Play(KTSFXEvent::Click);
    if (ProfanityFilter && Input()) {
        // The base answers with the field's text (or the submitted one when the field is empty):
        // censor whichever it will take, in place.
        const QString current = Input()->property("text").toString();
        if (!current.isEmpty())
            Input()->setProperty("text", QString::fromStdString(ChatFilter::CensorText(current.toStdString())));
        else
            text = QString::fromStdString(ChatFilter::CensorText(text.toStdString()));
    }
    // Must come after the censoring, since the base reads the field itself.
    co_await InputDialogRoot::OnSubmitRoutine(text);
}

KTGameDialogAnimator* KTGlassInputDialogRoot::Animator() { return AnimatorOf(this, _animator); }

Routine KTGlassInputDialogRoot::TransitionIn() {
    _cancelled = false;
    if (!Context()) co_return;
    // The field appears once the body has turned in, not while it spins.
    if (QQuickItem* entry = FindItem(this, QStringLiteral("textEntry"))) {
        // The field is not one of the animator's items, so its fade is handled here: 0.3 s of
        // delay and 0.1 s of fade make it fully visible after 0.4 s.
        entry->setOpacity(0);
        auto t = Context()->host->tweens().Fade(entry, 1, 0.1);
        t->SetDelay(0.3);
        t->SetId(IdOf(entry, "fade"));
    }
    co_await RunAnimator(Animator(), true);
    // Typing goes to the field at once, as in the plain input dialog.
    if (Input()) Input()->forceActiveFocus();
}

Routine KTGlassInputDialogRoot::TransitionOut() {
    if (!Context()) co_return;
    if (QQuickItem* entry = FindItem(this, QStringLiteral("textEntry"))) {
        // When the dialog closes within those first 0.4 s, the delayed fade-in is still pending
        // and would bring the field back during the closing.
        Context()->host->tweens().Kill(IdOf(entry, "fade"));
        Context()->host->tweens().Fade(entry, 0, 0.1);
    }
    co_await RunAnimator(Animator(), false);
}

// The overlays come and go by their contents: hiding the root itself would stop its routines.
static void ShowContent(QQuickItem* root, bool shown) {
    for (QQuickItem* child : root->childItems()) child->setVisible(shown);
}

// ---- manual ------------------------------------------------------------------------------------

const std::vector<QString>& KTManualDialogTitleRoot::ChapterKeys() {
    // The chapters are joined in this order, so the order here is the reading order.
    static const std::vector<QString> keys = {"manual_the_deck", "manual_taking_a_turn", "manual_spoiling",
                                              "manual_harvest", "manual_discard"};
    return keys;
}

void KTManualDialogTitleRoot::componentComplete() {
    TitleOverlayDialog::componentComplete();
    _fadeBG = FindItem(this, QStringLiteral("backdrop"));
    _body = FindItem(this, QStringLiteral("body"));
    _text = FindItem(this, QStringLiteral("manualText"));
    if (_body) _body->setOpacity(0);
    if (_fadeBG) _fadeBG->setOpacity(0);
    ShowContent(this, false);
}

void KTManualDialogTitleRoot::PreGo() {
    TitleOverlayDialog::PreGo();
    // The chapters are put together once; the glyphs go in afresh at every showing.
    _originalText.clear();
    // Cleared first, so a second PreGo does not append the chapters again. Without a front end the
    // keys themselves stand in for the texts.
    for (const QString& key : ChapterKeys()) _originalText += App() ? App()->Text(key) : key;
    if (_text) _text->setProperty("text", _originalText);
}

QString KTManualDialogTitleRoot::ShownText() const { return _text ? _text->property("text").toString() : QString(); }

void KTManualDialogTitleRoot::Open() {
    if (App()) App()->Play(KTSFXEvent::Click);
    // One flag covers both directions, so a click during a fade sounds but starts nothing. It is
    // set before the routine starts, which closes the gap for a second click, and the routine
    // clears it at its end.
    if (_transitioning || !Context()) return;
    _transitioning = true;
    ShowContent(this, true);
    Context()->host->routines().Start(this, Show(), "KTManualDialog.Show");
}

void KTManualDialogTitleRoot::Close() {
    if (App()) App()->Play(KTSFXEvent::Click);
    if (_transitioning || !Context()) return;
    _transitioning = true;
    Context()->host->routines().Start(this, Hide(), "KTManualDialog.Hide");
}

Routine KTManualDialogTitleRoot::ShowRoutine() {
    _transitioning = true;
    // The glyphs are put into a copy made from _originalText, not from the shown text, so they are
    // never replaced twice.
    if (_text) _text->setProperty("text", QString::fromStdString(Symbols::Fix(_originalText.toStdString())));
    ShowContent(this, true);
    TweenRunner& tweens = Context()->host->tweens();
    // Only the body's fade is awaited; the backdrop's runs beside it for the same time, so both
    // finish together.
    if (_fadeBG) tweens.Fade(_fadeBG, 1, kFadeSeconds);
    if (_body) co_await tweens.Fade(_body, 1, kFadeSeconds);
    _transitioning = false;
}

Routine KTManualDialogTitleRoot::HideRoutine() {
    TweenRunner& tweens = Context()->host->tweens();
    if (_fadeBG) tweens.Fade(_fadeBG, 0, kFadeSeconds);
    if (_body) co_await tweens.Fade(_body, 0, kFadeSeconds);
    // The unchanged text goes back once the body has faded out, where the swap is not seen. The
    // children are hidden last, since hiding them earlier would cut the fade short.
    if (_text) _text->setProperty("text", _originalText);
    _transitioning = false;
    ShowContent(this, false);
}

// ---- credits, achievements, scores --------------------------------------------------------------

void KTFadingTitleDialog::componentComplete() {
    TitleOverlayDialog::componentComplete();
    _body = FindItem(this, QStringLiteral("body"));
    if (_body) _body->setOpacity(0);
    ShowContent(this, false);
}

void KTFadingTitleDialog::Open() {
    // The rows are rebuilt at each opening, before anything shows, so changes since the last one
    // appear.
    Refresh();
    ShowContent(this, true);
    if (Context()) Context()->host->routines().Start(this, Show(), "KTFadingTitleDialog.Show");
}

void KTFadingTitleDialog::Close() {
    if (App()) App()->Play(KTSFXEvent::Click);
    if (Context()) Context()->host->routines().Start(this, Hide(), "KTFadingTitleDialog.Hide");
}

Routine KTFadingTitleDialog::ShowRoutine() {
    ShowContent(this, true);
    if (_body) co_await Context()->host->tweens().Fade(_body, 1, 0.3);
}

Routine KTFadingTitleDialog::HideRoutine() {
    if (_body) co_await Context()->host->tweens().Fade(_body, 0, 0.3);
    ShowContent(this, false);
    // Whoever waits for this routine goes on a frame after the contents were hidden.
    co_await NextFrame{};
}

void KTAchievementsDialogRoot::Refresh() {
    _rows.clear();
    _earned = 0;
    // With no service, or one that is not ready, the list stays empty and the earned count 0. The
    // signal below is still sent, so a view showing old rows clears them.
    if (const KTAchievementService* service = App() ? App()->achievements : nullptr; service && service->IsReady()) {
        for (const AchievementStateData& state : service->GetAchievements()) {
            const std::string& id = state.currentState->achievementID();
            const bool earned = state.currentStateData().IsComplete;
            _earned += earned ? 1 : 0;
            _rows.push_back(QVariantMap{{QStringLiteral("name"), QString::fromStdString(service->GetLocalisedName(id))},
                                        {QStringLiteral("info"), QString::fromStdString(service->GetLocalisedDescription(id))},
                                        {QStringLiteral("earned"), earned}});
        }
    }
    emit rowsChanged();
}

void KTLeaderboardsDialogRoot::Refresh() {
    _rows.clear();
    FrontEnd* app = App();
    const LocalScores* scores = app ? app->localScores : nullptr;
    auto text = [app](const char* key) { return app ? app->Text(key) : QString::fromUtf8(key); };
    if (scores) {
        int rank = 0;
        // The rank is simply the place in the order Best() gives, from 1 on, so two equal scores
        // get different ranks.
        for (const LocalScore& score : scores->Best()) {
            // Each arg call fills the lowest-numbered marker left in the text, so a translation
            // can move place, seats and rounds about by their numbers.
            const QString detail = text("ui_leaderboards_row_detail")
                                       .arg(score.place)
                                       .arg(score.seats)
                                       .arg(score.rounds);
            _rows.push_back(QVariantMap{{QStringLiteral("rank"), ++rank},
                                        {QStringLiteral("name"), QString::fromStdString(score.name)},
                                        {QStringLiteral("score"), score.score},
                                        {QStringLiteral("detail"), detail}});
        }
    }
    // Missing scores and an empty list look the same to the player: both give the "empty" note.
    _note = text(_rows.isEmpty() ? "ui_leaderboards_local_empty" : "ui_leaderboards_local_note");
    emit rowsChanged();
}

// ---- purchase warning --------------------------------------------------------------------------

void KTWhenBoughtWarningDialogRoot::componentComplete() {
    KTChoiceDialogRoot::componentComplete();
    _dismiss = FindItem(this, QStringLiteral("dismiss"));
}

Routine KTWhenBoughtWarningDialogRoot::RunWarning(std::shared_ptr<AsyncTask<bool>> result, const QString& cardName) {
    FrontEnd* app = App();
    auto text = [app](const char* key) { return app ? app->Text(key) : QString::fromUtf8(key); };
    QString message = text("ui_cannot_undo_when_bought_warning");
    // The bundled texts keep double braces for icons, so the name's placeholder has single ones.
    message.replace(QStringLiteral("{{cardName}}"), cardName);
    // The double-braced form has to be replaced first. Done the other way round, "{{cardName}}"
    // would turn into the name with one pair of braces left around it.
    message.replace(QStringLiteral("{cardName}"), cardName);
    co_await RunDialogRoutine(std::move(result), text("ui_common_warning"), message, text("ui_button_purchase"),
                              text("ui_common_cancel"), false, /*yesDestructive=*/true);
}

// A ticked box turns the prompt off; an unticked or missing one turns it on. The setting is
// written when the transition is asked for, before the closing animation runs.
Routine KTWhenBoughtWarningDialogRoot::TransitionOut() {
    // Written whichever button closed it: "don't warn again" means exactly that.
    if (App() && App()->settings)
        App()->settings->SetCannotUndoPurchaseWarningPromptEnabled(!(_dismiss && _dismiss->property("checked").toBool()));
    return KTChoiceDialogRoot::TransitionOut();
}

// The answer is shared with the caller because it is written only after several waits. It is false
// from the start, so every early exit counts as a no.
Routine AskWoodQuestion(FrontEnd* app, QString title, QString message, std::shared_ptr<bool> answer) {
    *answer = false;
    if (!app || !app->director) co_return;
    auto op = app->director->AddNewScene(QStringLiteral("KTWoodChoiceDialogRoot"));
    co_await op;
    // The dialog can be destroyed during the waits that follow, so it is held by a guarded pointer
    // and tested again before it is deleted.
    QPointer<KTWoodChoiceDialogRoot> dialog = op->RootAs<KTWoodChoiceDialogRoot>();
    if (!dialog) co_return;
    co_await dialog->Ready();
    auto result = std::make_shared<AsyncTask<bool>>();
    // The two nullopts stand where RunWarning passes its button texts, so this question brings
    // none of its own.
    co_await dialog->RunDialogRoutine(result, std::move(title), std::move(message), std::nullopt, std::nullopt, false,
                                      /*yesDestructive=*/false);
    // The scene was added here, so it is removed here, and deleteLater lets code of the dialog
    // that is still running finish first. The result is held separately and outlives it: only a
    // completed, uncancelled yes gives true, and Result() is read last for that reason.
    if (dialog) dialog->deleteLater();
    *answer = result->IsComplete() && !result->Cancelled() && result->Result();
}

}  // namespace kt
