/*
 * Keeps a list model in step with a row of card widgets, moves a market between its resting,
 * expanded and hidden states, and scrolls the row by dragging. The model holds two parallel lists,
 * widgets and ids, and announces each edit through Qt's begin and end calls. The display flips its
 * state flags at once and lets tweens write the numbers afterwards, each write emitting changed.
 * Expanded and hidden exclude each other, so either setter first undoes the other state.
 */
#include "ui/board/markets/market_row.h"

#include <algorithm>
#include <cmath>

#include "audio/kt_sfx_event.h"
#include "foundation/audio_service.h"

namespace kt {

// --- MarketRowModel ----------------------------------------------------------------------------

int MarketRowModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(_cards.size());
}

QVariant MarketRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == CardRole) return QVariant::fromValue(_cards[row]);
    if (role == CardIdRole) return _ids[row];
    return {};
}

QHash<int, QByteArray> MarketRowModel::roleNames() const { return {{CardRole, "card"}, {CardIdRole, "cardId"}}; }

// Example: rows A B C brought to C A lose B at index 1, then C moves from 1 to 0, and A already
// stands at 1. Each widget should be listed once, since a repeated one would get a second row that
// a later call listing it once does not remove.
void MarketRowModel::Sync(const std::vector<QObject*>& cards) {
    // Rows that leave, from the back so the indices of those before stay put.
    for (int i = static_cast<int>(_cards.size()) - 1; i >= 0; --i) {
        if (std::find(cards.begin(), cards.end(), _cards[static_cast<std::size_t>(i)]) != cards.end()) continue;
        beginRemoveRows({}, i, i);
        _cards.erase(_cards.begin() + i);
        _ids.erase(_ids.begin() + i);
        endRemoveRows();
    }
    // Then position by position: the wanted widget is moved up from further down, or inserted.
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        QObject* want = cards[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(_cards.size()) && _cards[static_cast<std::size_t>(i)] == want) continue;
        auto it = std::find(_cards.begin() + i, _cards.end(), want);
        if (it != _cards.end()) {
            const int from = static_cast<int>(it - _cards.begin());
            // Positions before i already match and the search starts at i, so from is greater than
            // i here; Qt rejects a move of a row onto itself.
            beginMoveRows({}, from, from, {}, i);
            // The old id travels with the row, so the last pass can still notice that the widget's
            // card changed.
            const int id = _ids[static_cast<std::size_t>(from)];
            _cards.erase(it);
            _ids.erase(_ids.begin() + from);
            _cards.insert(_cards.begin() + i, want);
            _ids.insert(_ids.begin() + i, id);
            endMoveRows();
        } else {
            beginInsertRows({}, i, i);
            _cards.insert(_cards.begin() + i, want);
            _ids.insert(_ids.begin() + i, _idOf(want));
            endInsertRows();
        }
    }
    // Kept and moved rows still carry the id of the previous call. The widget itself is the same,
    // so only the id role is reported.
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i) {
        const int id = _idOf(_cards[static_cast<std::size_t>(i)]);
        if (id == _ids[static_cast<std::size_t>(i)]) continue;
        _ids[static_cast<std::size_t>(i)] = id;
        emit dataChanged(index(i), index(i), {CardIdRole});
    }
}

// --- MarketDisplay -----------------------------------------------------------------------------

std::shared_ptr<ValueTween> MarketDisplay::Tween(const char* property, const QVariant& to, double duration,
                                                 Ease ease) {
    auto t = _tweens->Property(this, property, to, duration);
    t->SetEase(ease);
    return t;
}

void MarketDisplay::KillAll() {
    for (TweenPtr* t : {&_scaleTween, &_moveTween, &_insetTween, &_bottomTween, &_fadeTween, &_rightTween})
        if (*t) (*t)->Kill();
}

namespace {
void Play(IAudioService* audio, KTSFXEvent e) {
    if (audio) audio->TriggerEventValue(static_cast<int32_t>(e), 0, nullptr);
}
// The argument is built before the call, so the new tween already exists when the old one is
// killed. Without the kill both would write the same property.
void Replace(TweenPtr& slot, TweenPtr with) {
    if (slot) slot->Kill();
    slot = std::move(with);
}
}  // namespace

void MarketDisplay::SetExpanded(bool expanded, double duration) {
    if (!_tweens || expanded == _expanded) return;
    // _expanded is still false here, so SetHidden does not call back. The offset tween it starts
    // is killed just below, while its fade back to 1 runs on.
    if (expanded && _hidden) SetHidden(false, duration);
    _expanded = expanded;
    for (TweenPtr* t : {&_scaleTween, &_moveTween, &_insetTween})
        if (*t) (*t)->Kill();
    const double scale = expanded ? settings.expandedScale() : 1.0;
    _scaleTween = Tween("rowScale", scale, duration, Ease::OutSine);
    // The move keeps the tweening's own default easing.
    _moveTween = _tweens->Property(this, "rowOffset", expanded ? settings.expandedOffset() : QPointF(), duration);
    // The viewport narrows by as much as the row grows, so the enlarged row keeps its width on
    // screen; the phone's also reaches down over the safe area's inset.
    const double s = expanded && scale != 0 ? settings.viewportWidth * (1 - 1 / scale) : 0;
    const double down = expanded ? settings.expandedBottomExtension() : 0;
    // With a viewport 900 wide and a scale of 1.5, s is 300 and each side moves in by 150; the 600
    // left, drawn at 1.5, fill 900 again.
    _insetTween = Tween("inset", s * 0.5, duration, Ease::OutQuad);
    Replace(_bottomTween, Tween("bottomExtension", down, duration, Ease::OutQuad));
    _rightInsetTarget = expanded ? RightInsetWanted() : 0;
    Replace(_rightTween, Tween("rightInset", _rightInsetTarget, duration, Ease::OutQuad));
    Play(audio, expanded ? KTSFXEvent::CommonsExpandedOn : KTSFXEvent::CommonsExpandedOff);
    emit changed();
}

// A clearance on the screen is less in the enlarged row's own units; the row keeps at least half
// its width.
double MarketDisplay::RightInsetWanted() const {
    const double scale = settings.expandedScale();
    if (scale <= 0) return 0;
    const double narrowed = settings.viewportWidth * (1 - 1 / scale);
    // For a width of 900 and a scale of 1.5, narrowed is 300 and the limit is half of the
    // remaining 600, so 300. A clearance of 120 then gives an inset of 80.
    const double most = std::max(0.0, (settings.viewportWidth - narrowed) / 2);
    return std::clamp(settings.expandedRightClearance() / scale, 0.0, most);
}

void MarketDisplay::RefreshRightClearance(double duration) {
    if (!_tweens || !_expanded) return;
    const double wanted = RightInsetWanted();
    // Compares with the tween's target, not the animated value, so asking again in mid-slide does
    // not restart it.
    if (std::abs(wanted - _rightInsetTarget) < 0.5) return;
    _rightInsetTarget = wanted;
    Replace(_rightTween, Tween("rightInset", wanted, duration, Ease::OutQuad));
}

void MarketDisplay::SetHidden(bool hidden, double duration) {
    if (!_tweens || hidden == _hidden) return;
    // Collapsing also plays its sound and starts the offset towards zero; the Replace below turns
    // that towards the hidden offset instead.
    if (hidden && _expanded) SetExpanded(false, duration);
    _hidden = hidden;
    Replace(_moveTween, Tween("rowOffset", hidden ? settings.hiddenOffset : QPointF(), duration, Ease::OutSine));
    Replace(_fadeTween, Tween("fade", hidden ? 0.4 : 1.0, duration, Ease::OutSine));
    _blocksInput = hidden && !hiddenTakesInput;
    emit changed();
}

// --- MarketRowScroll ---------------------------------------------------------------------------

void MarketRowScroll::SetExtent(double contentLength, double viewportWidth) {
    _content = contentLength;
    _viewport = viewportWidth;
    // Clamps the old position to the new run: at 400 with content 1000, a viewport growing from
    // 600 to 900 pulls it back to 100.
    setScrollX(_scrollX);
}

void MarketRowScroll::setScrollX(double x) {
    const double clamped = std::clamp(x, 0.0, MaxScroll());
    if (clamped == _scrollX) return;
    _scrollX = clamped;
    emit changed();
}

void MarketRowScroll::OnBeginDrag(const MarketPointerEvent& e) {
    // Checked only here, so a drag already running goes on when enabled turns false.
    if (!enabled) return;
    _dragging = true;
    _dragStartPointer = e.localPos.x();
    _dragStartScroll = _scrollX;
}

void MarketRowScroll::OnDrag(const MarketPointerEvent& e) {
    if (!_dragging) return;
    const double s = scale();
    // Measured from the start of the drag, so rounding does not add up. At a scale of 1.5, a
    // pointer moving 30 to the left scrolls 20 content units.
    setScrollX(_dragStartScroll - (e.localPos.x() - _dragStartPointer) / (s > 0 ? s : 1));
}

void MarketRowScroll::OnEndDrag(const MarketPointerEvent& e) {
    OnDrag(e);
    _dragging = false;
}

}  // namespace kt
