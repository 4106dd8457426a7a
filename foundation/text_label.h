#pragma once
// A label on a screen, as the services below the user interface see it: the version slug and
// the localiser write its text; the screens implement it over their own text items.

#include <string>

namespace kt {

class ITextLabel {
public:
    virtual ~ITextLabel() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
};

}  // namespace kt
