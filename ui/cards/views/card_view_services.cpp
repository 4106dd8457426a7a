#include "ui/cards/views/card_view_services.h"

#include "ui/kit/text/rich_text.h"

namespace kt {

QString CardViewServices::Text(const std::string& key, const std::string& fallback) const {
    std::string text = texts ? texts(key) : std::string();
    if (testBrackets && text.find("*" + key + "*") != std::string::npos) text = fallback;
    if (!texts) text = fallback;
    return QString::fromStdString(text);
}

QString CardRichText(const QString& text) { return ToStyledText(text); }

}  // namespace kt
