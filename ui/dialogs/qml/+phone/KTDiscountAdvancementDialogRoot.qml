import QtQuick
import "qrc:/kt/decision-dialogs"

DiscountLayout { phone: true }
