#pragma once
// The framework's dialog service as far as the board's notices use it: each OK message is kept
// as "title | message"; a choice is never answered.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "ui/framework/dialogs/dialog_service.h"

namespace kt::test {

class FakeMessageService final : public IDialogService {
public:
    QStringList messages;
    bool IsDialogOpen() const override { return false; }
    Routine RunChoiceDialogRoutine(std::shared_ptr<AsyncTask<bool>>, QQuickItem*, QString, QString,
                                   std::optional<QString>, std::optional<QString>, bool, bool) override {
        co_return;
    }
    std::shared_ptr<AsyncTaskStatusT<bool>> RunChoiceDialog(QQuickItem*, QString, QString, std::optional<QString>,
                                                            std::optional<QString>, bool, bool) override {
        return std::make_shared<AsyncTask<bool>>();
    }
    Routine RunOKDialog(QString title, QString message) override {
        messages << title + " | " + message;
        co_return;
    }
    Routine RunMsgDialog(QString, QString, std::shared_ptr<AsyncTaskStatus>) override { co_return; }
};

}  // namespace kt::test
