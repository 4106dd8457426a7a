/*
 * Queues yes/no questions, oldest first, and hands each asker a task that Answer completes later
 * with the choice.
 */
#include "debug/choice_dialogs.h"

namespace kt {

std::shared_ptr<AsyncTaskStatusT<bool>> TextChoiceDialogs::RunChoiceDialog(
    const void* /*owner*/, const std::string& title, const std::string& message,
    const std::string& yesText, const std::string& noText, bool cancellable) {
    auto task = std::make_shared<AsyncTask<bool>>("choice");
    _questions.push_back({title, message, yesText.empty() ? "Yes" : yesText,
                          noText.empty() ? "No" : noText, cancellable, task});
    return task;
}

void TextChoiceDialogs::Answer(bool yes) {
    if (_questions.empty()) return;
    // The task is held and its question removed before completion, so code run by the completion
    // finds the next question in front, not this one.
    std::shared_ptr<AsyncTask<bool>> task = _questions.front().Task;
    _questions.pop_front();
    task->Complete(yes);
}

std::string TextChoiceDialogs::Text(const Question& q) {
    return "== " + q.Title + " ==\n" + q.Message + "\n  yes: " + q.YesText + "\n  no:  " +
           q.NoText + "\n";
}

}  // namespace kt
