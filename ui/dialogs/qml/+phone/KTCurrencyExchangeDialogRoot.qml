import QtQuick
import "qrc:/kt/decision-dialogs"

CurrencyExchangeLayout { phone: true }
