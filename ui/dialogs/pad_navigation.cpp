/*
 * Keeps a cursor on a grid of stops that _rows builds anew for each action. The cursor is
 * therefore remembered by item or key, and its last row and column serve only as a fallback.
 * Reset, Move and Submit each fetch the rows, find the cursor with Locate and store it with Put,
 * while Listen drives the last two from a frame hook. Callbacks may destroy the navigator, which
 * is why _alive is shared with the hook.
 */
#include "ui/dialogs/pad_navigation.h"

#include <algorithm>

#include "ui/framework/dialogs/dialog_root.h"
#include "ui/host/host.h"

namespace kt {

namespace {

// With an item the key is ignored. A null item with key -1 matches nothing, which sends Locate to
// its search for the nearest stop.
bool Same(const PadStop& stop, const QObject* item, int key) {
    return item ? stop.item == item : (!stop.item && stop.key == key && key >= 0);
}

int Clamp(int v, int n) { return n <= 0 ? 0 : std::clamp(v, 0, n - 1); }

}  // namespace

PadNavigator::PadNavigator(std::function<PadRows()> rows, std::function<void()> changed)
    : _rows(std::move(rows)), _changed(std::move(changed)) {}

// The flag falls before the hook goes, because a hook call still running holds its own copy and
// tests it after its move.
PadNavigator::~PadNavigator() {
    *_alive = false;
    Listen(nullptr, false);
}

std::pair<int, int> PadNavigator::Locate(const PadRows& rows) const {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (Same(rows[r][c], _item, _key)) return {static_cast<int>(r), static_cast<int>(c)};
    // Gone meanwhile: the nearest stop of the row it was in, or of the next row that has any.
    const int n = static_cast<int>(rows.size());
    // Searches outward, below before above: from row 2 of four rows it tries 2, 3, 1 and 0.
    for (int d = 0; d < n; ++d)
        for (int r : {_row + d, _row - d})
            if (r >= 0 && r < n && !rows[static_cast<std::size_t>(r)].empty())
                return {r, Clamp(_column, static_cast<int>(rows[static_cast<std::size_t>(r)].size()))};
    return {-1, -1};
}

void PadNavigator::Put(const PadRows& rows, int row, int column) {
    // Row and column are kept when there is no stop, so the cursor comes back near its old place
    // once stops return.
    if (row < 0) {
        _item = _group = nullptr;
        _key = -1;
        return;
    }
    const PadStop& stop = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    _row = row;
    _column = column;
    _item = stop.item;
    _group = stop.group;
    _key = stop.item ? -1 : stop.key;
}

void PadNavigator::Reset(QObject* item, int key) {
    _item = item;
    _key = item ? -1 : key;
    _row = _column = 0;
    _shown = false;
    const PadRows rows = _rows();
    const auto [r, c] = Locate(rows);
    Put(rows, r, c);
    if (_changed) _changed();
}

void PadNavigator::Move(int rowStep, int step) {
    const PadRows rows = _rows();
    auto [r, c] = Locate(rows);
    if (!_shown) {
        _shown = true;
        Put(rows, r, c);
        if (_changed) _changed();
        return;
    }
    if (r < 0) return;
    if (rowStep != 0) {
        // The next row in that direction that has a stop; none: the cursor stays.
        for (int next = r + rowStep; next >= 0 && next < static_cast<int>(rows.size()); next += rowStep)
            if (!rows[static_cast<std::size_t>(next)].empty()) {
                // The column is cut to the new row: from column 3 into a row of two stops the
                // cursor lands on column 1.
                c = Clamp(c, static_cast<int>(rows[static_cast<std::size_t>(next)].size()));
                r = next;
                break;
            }
    }
    // There is no wrapping: a step past either end stays on the end stop, though _changed is still
    // called.
    c = Clamp(c + step, static_cast<int>(rows[static_cast<std::size_t>(r)].size()));
    Put(rows, r, c);
    if (_changed) _changed();
}

void PadNavigator::Submit() {
    const PadRows rows = _rows();
    const auto [r, c] = Locate(rows);
    const bool wasShown = _shown;
    _shown = true;
    Put(rows, r, c);
    // A submit can be the first use of the pad. It then shows the cursor and presses in the same
    // call, and only the showing is reported.
    if (!wasShown && _changed) _changed();
    if (r < 0) return;
    // Last: the press may close the dialog or take it away.
    const auto press = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].press;
    if (press) press();
}

void PadNavigator::Listen(DialogContext* context, bool on) {
    // The earlier hook is removed first, so calling with on twice still leaves one hook.
    if (_hook && _context && _context->host) _context->host->frames().RemoveHook(_hook);
    _hook = 0;
    _context = on ? context : nullptr;
    if (!on || !context || !context->host) return;
    QuickHost& host = *context->host;
    // The lambda owns a share of the flag, so it can still be read when a move's _changed callback
    // has destroyed the navigator.
    _hook = host.frames().AddHook(FrameDriver::Phase::Update, [this, &host, alive = _alive] {
        InputSystem& in = host.input();
        // One move a frame; a submit comes last, as it may end the dialog.
        if (in.GetButtonDown(QStringLiteral("UIUp"))) Move(-1, 0);
        else if (in.GetButtonDown(QStringLiteral("UIDown"))) Move(1, 0);
        else if (in.GetButtonDown(QStringLiteral("UILeft"))) Move(0, -1);
        else if (in.GetButtonDown(QStringLiteral("UIRight"))) Move(0, 1);
        if (*alive && in.GetButtonUp(QStringLiteral("UISubmit"))) Submit();
    });
}

}  // namespace kt
