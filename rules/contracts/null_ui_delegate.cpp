#include "rules/contracts/null_ui_delegate.h"

#include "engine/errors.h"

namespace kt {

NullUIDelegate& NullUIDelegate::staticInstance() {
    // Never destroyed, so it stays usable from other objects' destructors at exit.
    static NullUIDelegate* const instance = new NullUIDelegate();
    return *instance;
}

std::shared_ptr<AsyncTaskStatusT<bool>> SilentUIDelegate::RunLocalisedChoiceDialog(
    const std::string&, const std::string&) {
    // A task of its own per call, so no holder can change another caller's answer.
    auto task = std::make_shared<AsyncTask<bool>>("SilentUIDelegate.RunLocalisedChoiceDialog");
    task->Complete(false);
    return task;
}

void SilentUIDelegate::Quit() {
    throw ContractBrokenError(
        "UI delegate Quit: a game without a screen is not quit through its UI delegate");
}

}  // namespace kt
