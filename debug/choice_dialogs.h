#pragma once
// The plain yes/no choice dialog that the debug front end asks of the dialog service, and its
// text form: a question waits until the person (or script) at the terminal answers it.

#include <deque>
#include <memory>
#include <string>

#include "foundation/async_task.h"

namespace kt {

class IChoiceDialogService {
public:
    virtual ~IChoiceDialogService() = default;
    // Shows a question with two buttons; the task completes with true for the first (yes)
    // button. Empty button texts mean the dialog's own "Yes" and "No".
    virtual std::shared_ptr<AsyncTaskStatusT<bool>> RunChoiceDialog(
        const void* owner, const std::string& title, const std::string& message,
        const std::string& yesText, const std::string& noText, bool cancellable) = 0;
};

class TextChoiceDialogs final : public IChoiceDialogService {
public:
    struct Question {
        std::string Title;
        std::string Message;
        std::string YesText;
        std::string NoText;
        bool Cancellable = false;
        std::shared_ptr<AsyncTask<bool>> Task;
    };

    std::shared_ptr<AsyncTaskStatusT<bool>> RunChoiceDialog(const void* owner,
                                                            const std::string& title,
                                                            const std::string& message,
                                                            const std::string& yesText,
                                                            const std::string& noText,
                                                            bool cancellable) override;

    // The oldest unanswered question, or null.
    const Question* Pending() const { return _questions.empty() ? nullptr : &_questions.front(); }
    // Answers the oldest question (nothing when none is open).
    void Answer(bool yes);
    // The question as printed: title, message and the two answers.
    static std::string Text(const Question& q);

private:
    std::deque<Question> _questions;
};

}  // namespace kt
