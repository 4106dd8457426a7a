#pragma once
// The game log on the board: what each seat did, newest first, in words and with the names of
// the cards (bought, used, evoked, passed). It follows the controller's action log: every entry
// played since the last look becomes a row, or none for what a player would not call a move (a
// card's answer, a marker, a new order).

#include "controller/action_log.h"  // first: the rules' headers before Qt's
#include "rules/game_state.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/cards/views/object_list_model.h"

namespace kt {

class ActionLogEntryUI;
struct CardViewServices;

// One played action in words: its seat (-1: none) and the text.
struct GameLogLine {
    int32_t Seat = -1;
    std::string Text;
};

// The words for a played action, read in the state it was played into (the cards it names are
// looked up by id); none when the action is not a move the log lists.
std::optional<GameLogLine> DescribeAction(const IGameAction& action, GameState& gs,
                                          const std::function<std::string(std::string_view)>& text);

class GameLog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* entries READ Entries CONSTANT)
    Q_PROPERTY(int count READ Count NOTIFY changed)
    Q_PROPERTY(bool open READ Open WRITE SetOpen NOTIFY changed)
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString emptyText READ EmptyText NOTIFY changed)
public:
    // The rows kept; older ones leave the list.
    static constexpr int kMaxRows = 60;

    explicit GameLog(QObject* parent = nullptr);
    ~GameLog() override;

    // Starts afresh on a game: what its log holds already (a loaded game) is listed too.
    void Attach(GameState* gs, const GameActionLog* log, const CardViewServices* cards);
    // Adds the rows of the entries played since the last call. Cheap when nothing was played.
    void Update();
    // Newest first.
    const std::vector<GameLogLine>& Lines() const { return _lines; }
    QObject* Entries() { return &_model; }
    int Count() const { return static_cast<int>(_lines.size()); }
    // Whether the player has the list open (on a phone it folds away).
    bool Open() const { return _open; }
    void SetOpen(bool open);
    Q_INVOKABLE void toggle() { SetOpen(!_open); }
    QString Title() const { return QString::fromStdString(Text("ui_log_title")); }
    QString EmptyText() const { return QString::fromStdString(Text("ui_log_empty")); }

signals:
    void changed();

private:
    std::string Text(std::string_view key) const;

    GameState* _gs = nullptr;
    const GameActionLog* _log = nullptr;
    const CardViewServices* _cards = nullptr;
    int32_t _seen = 0;
    std::vector<GameLogLine> _lines;
    std::vector<ActionLogEntryUI*> _rows;
    ObjectListModel _model;
    bool _open = true;
};

}  // namespace kt
