#include "ui/cards/views/side_rules.h"

#include <QStringList>

#include "rules/card_data.h"
#include "ui/cards/views/advancement_info.h"
#include "ui/cards/views/card_view_services.h"

namespace kt {

namespace {

// The card text of `key`, or `fallback` when the texts have none under that key (a missing text
// comes back carrying its key between markers).
QString KnownText(const CardViewServices& services, const std::string& key, const QString& fallback = {}) {
    const QString text = services.Text(key, fallback.toStdString());
    return text.contains(QString::fromStdString("*" + key + "*")) ? fallback : text;
}

// The line made from the side's printed yield.
QString YieldLine(const AdvancementData& side, const CardViewServices& services) {
    const std::string yield = side.Resources.ToRichDescriptionString(nullptr);
    if (yield.empty()) return CardRichText(KnownText(services, "ui_leader_side_no_ability", "No ability of its own."));
    return CardRichText(KnownText(services, "ui_leader_side_yield", "<b>Yield:</b> {0}. No ability of its own.")
                            .replace(QLatin1String("{0}"), QString::fromStdString(yield)));
}

}  // namespace

QString RulesText(const AdvancementInfo* info) {
    QStringList rows;
    if (info)
        for (const AdvancementDescriptionTemplate* row : info->ShownRows())
            if (!row->text().isEmpty()) rows << row->text();
    return rows.join(QStringLiteral("<br>"));
}

QString PlainSideText(const AdvancementInfo* info, const CardViewServices& services) {
    if (!info || !info->Data() || !RulesText(info).isEmpty()) return {};
    // The set's text for such a side is kept apart from the rules texts, which belong to sides
    // with a form of their own.
    const AdvancementData& side = *info->Data();
    for (const std::string& key : {side.Behaviour().DescriptionKey(), "card_plain_desc_" + side.ObjectName})
        if (const QString own = KnownText(services, key); !own.isEmpty()) return CardRichText(own);
    return YieldLine(side, services);
}

QString YieldFirstSideText(const AdvancementInfo* info, const CardViewServices& services) {
    if (!info || !info->Data() || !RulesText(info).isEmpty()) return {};
    const AdvancementData& side = *info->Data();
    QString text = YieldLine(side, services);
    for (const std::string& key : {side.Behaviour().DescriptionKey(), "card_plain_desc_" + side.ObjectName})
        if (const QString own = KnownText(services, key); !own.isEmpty()) return text + "<br>" + CardRichText(own);
    return text;
}

QString SideRulesText(const AdvancementInfo* info, const CardViewServices& services) {
    const QString rules = RulesText(info);
    return rules.isEmpty() ? PlainSideText(info, services) : rules;
}

}  // namespace kt
