import QtQuick
import "qrc:/kt/decision-dialogs"

TwoListLayout { phone: true }
