import QtQuick

DiscountLayout { phone: false }
