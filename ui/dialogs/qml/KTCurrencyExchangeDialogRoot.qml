import QtQuick

CurrencyExchangeLayout { phone: false }
