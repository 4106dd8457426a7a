#pragma once
// The gamepad (and the keyboard's arrows) inside a decision dialog: a cursor over the dialog's
// controls, laid out in rows. "UIUp" and "UIDown" go to the row above or below (to the place
// nearest along it), "UILeft" and "UIRight" along the row, and "UISubmit" presses what the
// cursor is on, exactly as a pointer press would. Cancel stays the dialog's own cancel action.
//
//   PadNavigator pad([this] { return PadRows(); }, [this] { emit padChanged(); });
//   pad.Reset(firstSlot);            // where a run starts (the cursor shows once the pad is used)
//   pad.Listen(_context, true);      // from FocusGained; false from FocusLost
//
// The rows are asked afresh on every press, so a control that comes or goes meanwhile (an entry
// made unavailable, accept turned on) is skipped or reached without the dialog telling the
// cursor; a row left empty is stepped over. A press may close or even destroy the dialog: the
// navigator touches nothing of itself after it.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace kt {

class DialogContext;

// One place of the cursor: a control's view (an entry, a slot, a row), or one of the dialog's
// keys by the dialog's own number when `item` is null.
struct PadStop {
    QObject* item = nullptr;
    int key = -1;
    std::function<void()> press;
    QObject* group = nullptr;  // what the control is part of (the card a slot is on), or null
};
using PadRows = std::vector<std::vector<PadStop>>;

class PadNavigator {
public:
    explicit PadNavigator(std::function<PadRows()> rows, std::function<void()> changed = {});
    ~PadNavigator();
    PadNavigator(const PadNavigator&) = delete;
    PadNavigator& operator=(const PadNavigator&) = delete;

    // Puts the cursor on the stop of `item` (or of `key`), or on the first stop when there is no
    // such stop, and hides it until the pad is used.
    void Reset(QObject* item = nullptr, int key = -1);
    // The first press only shows where the cursor is; later ones move it.
    void Move(int rowStep, int step);
    // Shows the cursor and presses its stop.
    void Submit();
    // Reads the pad on every frame of the context's host while on.
    void Listen(DialogContext* context, bool on);

    bool Shown() const { return _shown; }
    // Where the cursor is (null and -1 before any stop was reached).
    QObject* Item() const { return _item; }
    int Key() const { return _key; }
    // The stop's group, or its item when it has none.
    QObject* Group() const { return _group ? _group.data() : _item.data(); }

private:
    // The cursor's row and column in `rows`: by its stop, else its last place kept within them.
    std::pair<int, int> Locate(const PadRows& rows) const;
    void Put(const PadRows& rows, int row, int column);

    std::function<PadRows()> _rows;
    std::function<void()> _changed;
    QPointer<QObject> _item, _group;
    int _key = -1;
    int _row = 0, _column = 0;
    bool _shown = false;
    QPointer<DialogContext> _context;
    int _hook = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kt
